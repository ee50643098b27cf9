// The wizard's welcome page.
#pragma once

#include <QWidget>

#include "brivane_context.hpp"
#include "qt_user_interface.hpp"

class QLayout;

namespace brivane {

class Form_Import_Wizard : public QWidget {
    Q_OBJECT

  public:
    Form_Import_Wizard(BrivaneContext& context, QtUserInterface& ui, QWidget* parent = nullptr);

  private:
    QWidget* BuildTexts();
    QWidget* BuildButtons();

    // Neither this reference nor ui_ owns its object; both objects have to outlive the page, whose
    // click handlers use ui_ long after construction.
    BrivaneContext& context_;
    QtUserInterface& ui_;
};

}  // namespace brivane
