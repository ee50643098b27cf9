// The controls the wizard pages build alike: named buttons, and the row of
// "< Back", "Next >" and "Cancel" that every page ends with.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace brivane {

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);

struct WizardButtons {
    QWidget* row;
    QPushButton* back;    // Command_Back
    QPushButton* next;    // Command_Next
    QPushButton* cancel;  // Command_Cancel
};

// The row, right-aligned, as a widget of `parent`, the page: Alt+B, Alt+N
// and Alt+C press its buttons.
WizardButtons MakeWizardButtons(QWidget* parent);

}  // namespace brivane
