/*
 * Builds the wizard's row of buttons, each with an object name and an Alt key, and hands back
 * pointers to widgets that their Qt parents own.
 */
#include "wizard_buttons.hpp"

#include <QHBoxLayout>

#include "dialog_keys.hpp"

namespace brivane {

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

WizardButtons MakeWizardButtons(QWidget* parent) {
    constexpr int kCancelGap = 12;
    auto* row = new QWidget(parent);
    // The initializers follow the field order of WizardButtons and run left to right, which also
    // sets Qt's default tab order.
    WizardButtons buttons{row, NamedButton(row, "Command_Back", "< Back"),
                          NamedButton(row, "Command_Next", "Next >"),
                          NamedButton(row, "Command_Cancel", "Cancel")};
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare width and so pushes the buttons right.
    layout->addStretch(1);
    layout->addWidget(buttons.back);
    layout->addWidget(buttons.next);
    layout->addSpacing(kCancelGap);
    layout->addWidget(buttons.cancel);
    AddMnemonic(parent, 'B', buttons.back);
    AddMnemonic(parent, 'N', buttons.next);
    AddMnemonic(parent, 'C', buttons.cancel);
    return buttons;
}

}  // namespace brivane
