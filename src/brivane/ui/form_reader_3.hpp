// The wizard's third page (step 3 of 3): the preview with the right-click role
// menus, the progress of the read, and "Next >" that runs the conversion.
#pragma once

#include <QWidget>
#include <array>

#include "brivane_context.hpp"
#include "column_roles.hpp"
#include "preview_grid.hpp"
#include "qt_user_interface.hpp"
#include "source_table.hpp"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace brivane {

class PreviewTable;
class ProgressShape;

class Form_Reader_3 : public QWidget, public ProgressDisplay {
    Q_OBJECT

  public:
    Form_Reader_3(BrivaneContext& context, QtUserInterface& ui, QWidget* parent = nullptr);

    // The second page's "Next >": the split preview, the roles reset, the
    // progress hidden at "0 %". Shows the page.
    void EnterFromWizard();

    void ShowProgressBar() override;
    void SetProgress(float barWidthTwips, const QString& caption) override;
    void SetProgressCaption(const QString& caption) override;
    void SetStatusCaption(const QString& caption) override;
    void ShowWorking(bool working) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void OnPreviewContextMenu(const QPoint& position);
    void OnNext();
    void OnBack();
    void OnCancel();

  private:
    QLineEdit* BuildFileBox();
    QGroupBox* BuildStatusFrame();
    QWidget* BuildButtons();
    QMenu* BuildRoleMenu(const char* name, RoleMenuItem first, RoleMenuItem last);
    void BuildRoleMenus();

    void Load();
    void LoadNationalPreview(const ModelSourceDescription& source);
    void ShowRoleMenus();
    void ChooseRole(RoleMenuItem item);
    void SetConverting(bool converting);
    void ResetProgress();
    void MoveOnWhileWorking();

    BrivaneContext& context_;
    QtUserInterface& ui_;
    PreviewGrid grid_;  // the role logic writes its header cells
    RoleMenus menus_;
    bool converting_ = false;  // "Next >" is running the conversion
    bool cancelled_ = false;   // "Cancel" was clicked while it ran

    QLineEdit* file_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* fault_ = nullptr;  // a file read as the wrong source
    PreviewTable* preview_ = nullptr;
    QGroupBox* status_ = nullptr;
    ProgressShape* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    float barPercent_ = 0;       // where the bar stands
    QTimer* working_ = nullptr;  // moves the bar while work runs aside
    QMenu* coordinateMenu_ = nullptr;
    QMenu* sexagesimalMenu_ = nullptr;
    std::array<QAction*, kRoleMenuItemCount> items_{};
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace brivane
