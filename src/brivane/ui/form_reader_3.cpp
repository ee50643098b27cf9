#include "form_reader_3.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "catalogues.hpp"
#include "dialog_keys.hpp"
#include "pipeline.hpp"
#include "preview.hpp"
#include "preview_table.hpp"
#include "progress_shape.hpp"
#include "screen_fit.hpp"
#include "source_fault.hpp"
#include "source_table.hpp"
#include "ui_text.hpp"
#include "wizard_buttons.hpp"

namespace brivane {

namespace {

constexpr char kRolesHint[] =
    "Use the right mouse button to assign the correct value to each column";
// At the keyboard the grid's own context-menu key opens the same menus.
constexpr char kRolesKeyHint[] =
    "Right-click a column, or move to one of its cells with the arrow keys and press the Menu "
    "key, to choose its value";
constexpr char kReadingNational[] = "Reading Geoid Model... ";
constexpr char kReadingStatus[] = "Status : Reading file";
// The Menu key or a right click on the row numbers, which have no role.
constexpr char kNoRoleHere[] =
    "The row numbers have no value to choose: move to a column of the file with the arrow keys";
// After a read that stopped or failed: the page waits for the next "Next >".
constexpr char kReadyStatus[] = "Status : Ready";

// The item names, in the order of RoleMenuItem.
constexpr const char* kItemNames[kRoleMenuItemCount] = {"Menu_X",
                                                        "Menu_Y",
                                                        "Menu_Z",
                                                        "Menu_code",
                                                        "MenuS_Longitude_Degrees",
                                                        "MenuS_Longitude_Minutes",
                                                        "MenuS_Longitude_Seconds",
                                                        "MenuS_Latitude_Degrees",
                                                        "MenuS_Latitude_Minutes",
                                                        "MenuS_Latitude_Seconds",
                                                        "MenuS_Z",
                                                        "MenuS_code"};

// The bar's place in Frame1: 7575 twips wide at 100 %.
constexpr int kBarLeft = 12, kBarTop = 26, kBarHeight = 17;
constexpr int kFullBarPixels = 7575 / kTwipsPerPixel;
constexpr float kTwipsPerPercent = 7575 / 100.0f;
constexpr int kWorkingStepMs = 100;
constexpr int kStatusWidth = kBarLeft + kFullBarPixels + 90, kStatusHeight = 56;

}  // namespace

Form_Reader_3::Form_Reader_3(BrivaneContext& context, QtUserInterface& ui, QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
    setObjectName("Form_Reader_3");
    setWindowTitle("Brivane: Step 3 of 3");
    info_ = new QLabel(this);
    info_->setObjectName("Label_info");
    preview_ = new PreviewTable(this);
    preview_->setMinimumSize(kStatusWidth, 300);
    preview_->setContextMenuPolicy(Qt::CustomContextMenu);
    preview_->setToolTip(kRolesKeyHint);
    preview_->setAccessibleName("Preview of the file to convert");
    preview_->setAccessibleDescription(kRolesKeyHint);
    connect(preview_, &QWidget::customContextMenuRequested, this,
            &Form_Reader_3::OnPreviewContextMenu);
    KeepEscapeInBox(preview_);

    QWidget* body = ScrollingBody(this);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(BuildFileBox());
    layout->addWidget(info_);
    fault_ = MakeFaultLabel(this);
    layout->addWidget(fault_);
    layout->addWidget(preview_, 1);
    layout->addWidget(BuildStatusFrame());
    layout->addWidget(BuildButtons());
    BuildRoleMenus();
    // Tab in reading order: the grid is made before the file box above it.
    QWidget::setTabOrder(file_, preview_);
    resize(body->sizeHint());

    ui.Register(Page::Form_Reader_3, this);
    ui.RegisterPreview(Page::Form_Reader_3, preview_);
    ui.RegisterProgress(this);
}

QLineEdit* Form_Reader_3::BuildFileBox() {
    file_ = new QLineEdit(this);
    file_->setObjectName("uxFile");
    file_->setReadOnly(true);
    file_->setAccessibleName("File to convert");
    return file_;
}

QGroupBox* Form_Reader_3::BuildStatusFrame() {
    status_ = new QGroupBox(kReadingStatus, this);
    status_->setObjectName("Frame1");
    // The bar keeps its designed length; the frame widens with the window.
    status_->setMinimumWidth(kStatusWidth);
    status_->setFixedHeight(kStatusHeight);
    bar_ = new ProgressShape(status_);
    bar_->setObjectName("Shape_Progres");
    bar_->setAccessibleName("Progress of the import");
    bar_->setGeometry(kBarLeft, kBarTop, 0, kBarHeight);
    bar_->setAutoFillBackground(true);
    QPalette palette = bar_->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    bar_->setPalette(palette);
    bar_->hide();
    percent_ = new QLabel("0 %", status_);
    percent_->setObjectName("Label_Progres");
    percent_->setGeometry(kBarLeft + kFullBarPixels + 15, kBarTop, 60, kBarHeight);
    working_ = new QTimer(this);
    working_->setInterval(kWorkingStepMs);
    connect(working_, &QTimer::timeout, this, &Form_Reader_3::MoveOnWhileWorking);
    return status_;
}

QWidget* Form_Reader_3::BuildButtons() {
    WizardButtons buttons = MakeWizardButtons(this);
    back_ = buttons.back, next_ = buttons.next, cancel_ = buttons.cancel;
    connect(back_, &QPushButton::clicked, this, &Form_Reader_3::OnBack);
    connect(next_, &QPushButton::clicked, this, &Form_Reader_3::OnNext);
    connect(cancel_, &QPushButton::clicked, this, &Form_Reader_3::OnCancel);
    InstallDialogKeys(this, next_, cancel_);
    AddMnemonic(this, 'P', preview_);
    return buttons.row;
}

QMenu* Form_Reader_3::BuildRoleMenu(const char* name, RoleMenuItem first, RoleMenuItem last) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        auto item = static_cast<RoleMenuItem>(i);
        QAction* action = menu->addAction(QString());
        action->setObjectName(kItemNames[i]);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, item] { ChooseRole(item); });
        items_[i] = action;
    }
    return menu;
}

void Form_Reader_3::BuildRoleMenus() {
    coordinateMenu_ =
        BuildRoleMenu("Menu_Coordinate", RoleMenuItem::Menu_X, RoleMenuItem::Menu_code);
    sexagesimalMenu_ = BuildRoleMenu("Menu_Coordinate_Sexa", RoleMenuItem::MenuS_Longitude_Degrees,
                                     RoleMenuItem::MenuS_code);
    ShowRoleMenus();
}

// The items' captions and checks as the role logic holds them.
void Form_Reader_3::ShowRoleMenus() {
    for (int i = 0; i < kRoleMenuItemCount; ++i) {
        auto item = static_cast<RoleMenuItem>(i);
        bool coordinateItem = item <= RoleMenuItem::Menu_code;
        items_[i]->setText(
            QString::fromStdString(coordinateItem ? menus_.captions[i] : SexagesimalCaption(item)));
        items_[i]->setChecked(menus_.checked[i]);
    }
}

void Form_Reader_3::showEvent(QShowEvent* event) {
    // Each opening shows the file that will be converted: after "< Back" the
    // user may have chosen another file or source. A window restored by the
    // window system opens nothing.
    if (!event->spontaneous()) Load();
    QWidget::showEvent(event);
}

// The window's close button during a conversion is "Cancel": the read stops
// and the program ends once it has returned, with nothing written. The page
// stays until then.
void Form_Reader_3::closeEvent(QCloseEvent* event) {
    if (!converting_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    OnCancel();
}

void Form_Reader_3::Load() {
    file_->setText("Preview of file: " + FromPath(context_.state.sInputFile));
    ShowFault(fault_, {});
    next_->setEnabled(true);
    const ModelSourceDescription* source = ModelSourceAt(context_.settings.iModelSource);
    if (source == nullptr) return;
    if (source->preview == PreviewKind::SplitColumns) {
        info_->setText(kRolesHint);  // the second page's "Next >" fills the grid
        return;
    }
    info_->setText(kReadingNational);
    LoadNationalPreview(*source);
}

void Form_Reader_3::LoadNationalPreview(const ModelSourceDescription& source) {
    const SharedState& state = context_.state;
    if (source.preview == PreviewKind::None) {
        ShowNoPreview(ui_, Page::Form_Reader_3, grid_);
        return;
    }
    if (source.preview == PreviewKind::Description) {
        const std::vector<std::string> description =
            source.describe(state.sInputFile, state.iRasterBand);
        ShowLinesPreview(ui_, Page::Form_Reader_3, description, grid_);
        next_->setEnabled(ShowFault(fault_, RasterFault(description)));
        return;
    }
    // The raw preview gives the line column its 6650 twips, for the Catalunya
    // GR file as for the others.
    LoadRawPreview(ui_, state.sInputFile, Page::Form_Reader_3, state.iStartLine, grid_);
    next_->setEnabled(ShowFault(fault_, BinaryFault(grid_)));
}

void Form_Reader_3::EnterFromWizard() {
    SharedState& state = context_.state;
    RefreshPreview(state, ui_, state.sInputFile, Page::Form_Reader_3, grid_);
    ui_.ShowPage(Page::Form_Reader_3);
    ResetRoles(state, menus_);
    ShowRoleMenus();
    bar_->hide();
    percent_->setText("0 %");
}

void Form_Reader_3::OnPreviewContextMenu(const QPoint& position) {
    if (converting_) return;  // no role changes under a running read
    RoleMenu which =
        OpenRoleMenu(context_.state, context_.settings, preview_->columnAt(position.x()));
    if (which == RoleMenu::None) {
        // Said where the key was pressed: a menu that silently fails to open
        // leads to an Escape meant for it.
        ui_.beep();
        QToolTip::showText(preview_->viewport()->mapToGlobal(position), kNoRoleHere, preview_);
        return;
    }
    ShowRoleMenus();
    QMenu* menu = which == RoleMenu::Menu_Coordinate_Sexa ? sexagesimalMenu_ : coordinateMenu_;
    menu->exec(preview_->viewport()->mapToGlobal(position));
}

void Form_Reader_3::ChooseRole(RoleMenuItem item) {
    AssignRole(context_.state, menus_, grid_, item);
    ShowRoleMenus();
    ui_.ShowPreview(Page::Form_Reader_3, grid_);
}

void Form_Reader_3::OnNext() {
    ui_.ClearStopRequest();
    SetConverting(true);
    status_->setTitle(kReadingStatus);
    RunPipeline(context_.state, context_.settings, ui_, context_.writer);
    SetConverting(false);
    if (cancelled_) {
        ui_.EndProgram();
        return;
    }
    ResetProgress();
    // The disabled "Next >" handed the focus on to "Cancel": the next Enter,
    // given after a warning, would end the program.
    if (isVisible()) next_->setFocus(Qt::OtherFocusReason);
}

// A read that ended without a model leaves no bar at 99 % and no "reading".
void Form_Reader_3::ResetProgress() {
    bar_->resize(0, kBarHeight);
    barPercent_ = 0;
    bar_->SetPercent(0);
    bar_->hide();
    percent_->setText("0 %");
    status_->setTitle(kReadyStatus);
}

// While a conversion runs the page still handles events (the read lets "< Back"
// through), but neither a second conversion nor a role change may start.
void Form_Reader_3::SetConverting(bool converting) {
    converting_ = converting;
    next_->setEnabled(!converting);
    IgnoreEnter(this, converting);
    coordinateMenu_->setEnabled(!converting);
    sexagesimalMenu_->setEnabled(!converting);
}

void Form_Reader_3::OnBack() {
    SharedState& state = context_.state;
    if (converting_ || state.bReadingFile) {
        state.bReadingFile = false;
        ui_.RequestStop();  // the reader stops and goes back itself
        return;
    }
    ui_.HidePage(Page::Form_Reader_3);
    ui_.ShowPage(UsesWizardPages(context_.settings.iModelSource) ? Page::Form_Reader_2
                                                                 : Page::Form_Geoid_model_file);
}

void Form_Reader_3::OnCancel() {
    if (converting_) {
        // A read stops at its next line; the program ends once the conversion
        // has returned, so nothing is written after the user cancelled.
        context_.state.bReadingFile = false;
        ui_.RequestStop();
        cancelled_ = true;
        return;
    }
    ui_.EndProgram();
}

void Form_Reader_3::ShowProgressBar() {
    bar_->resize(0, kBarHeight);
    barPercent_ = 0;
    bar_->SetPercent(0);
    bar_->show();
}

void Form_Reader_3::SetProgress(float barWidthTwips, const QString& caption) {
    bar_->resize(static_cast<int>(std::lround(barWidthTwips / kTwipsPerPixel)), kBarHeight);
    percent_->setText(caption);
    barPercent_ = barWidthTwips / kTwipsPerPercent;
    bar_->SetPercent(static_cast<int>(std::lround(barPercent_)));
}

void Form_Reader_3::ShowWorking(bool working) {
    if (!working) {
        working_->stop();
        return;
    }
    if (bar_->isVisible()) working_->start();
}

// A twentieth of the way left to 99 %: the bar keeps moving, never to the end
// that only the model in place reaches.
void Form_Reader_3::MoveOnWhileWorking() {
    constexpr float kShortOfTheEnd = 99;
    const float percent = barPercent_ + (kShortOfTheEnd - barPercent_) / 20;
    if (percent <= barPercent_) return;
    SetProgress(percent * kTwipsPerPercent,
                QString::number(static_cast<int>(std::floor(percent))) + " %");
}

void Form_Reader_3::SetProgressCaption(const QString& caption) {
    percent_->setText(caption);
}

void Form_Reader_3::SetStatusCaption(const QString& caption) {
    status_->setTitle(caption);
    status_->repaint();
}

}  // namespace brivane
