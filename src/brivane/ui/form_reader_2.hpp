// The wizard's second page (step 2 of 3)
#pragma once

#include <QWidget>

#include "brivane_context.hpp"
#include "preview_grid.hpp"
#include "qt_user_interface.hpp"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace brivane {

class PreviewTable;

class Form_Reader_2 : public QWidget {
    Q_OBJECT

  public:
    Form_Reader_2(BrivaneContext& context, QtUserInterface& ui, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildImportLine();
    QWidget* BuildDelimiter();
    void BuildDelimiterOptions(QWidget* frame);
    QWidget* BuildButtons();

    // The page's set-up on its first showing after being unloaded.
    void Load();
    void ResetControls();
    void ChooseDelimiter(int option);
    void TakeColumnWidths();
    void Refresh();
    void ChooseTypedLine();
    void Next();
    void Back();

    BrivaneContext& context_;
    QtUserInterface& ui_;
    QLineEdit* uxFile_ = nullptr;
    QComboBox* comboImportLine_ = nullptr;
    QButtonGroup* optionDelimiter_ = nullptr;
    QLineEdit* textDelimiter_ = nullptr;
    QLineEdit* textColumns_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QCheckBox* checkDelimiter_ = nullptr;
    PreviewTable* grid_ = nullptr;
    QLabel* fault_ = nullptr;  // a file read as the wrong source
    QPushButton* next_ = nullptr;
    PreviewGrid preview_;
    // False until the first showing, and again once "< Back" unloads the page.
    bool loaded_ = false;
};

}  // namespace brivane
