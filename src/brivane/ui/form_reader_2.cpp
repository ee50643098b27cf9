/*
 * Lets the user choose the first line and the delimiter by which a text file is split into
 * columns, and previews the result. The handlers write the choice to the shared context_.state and
 * call Refresh, which rebuilds the preview from that state and enables or disables Next. Loading
 * is tied to showing: showEvent calls Load, which resets controls and state, unless loaded_ is
 * set. Back clears that mark, so the next visit starts afresh, while Next leaves it set and the
 * choices stay.
 */
#include "form_reader_2.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogues.hpp"
#include "dialog_keys.hpp"
#include "form_reader_3.hpp"
#include "option_focus.hpp"
#include "preview.hpp"
#include "preview_table.hpp"
#include "screen_fit.hpp"
#include "source_fault.hpp"
#include "ui_text.hpp"
#include "wizard_buttons.hpp"

namespace brivane {

namespace {

constexpr int kImportLines = 50;

QLineEdit* LineEdit(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

Form_Reader_2::Form_Reader_2(BrivaneContext& context, QtUserInterface& ui, QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
    setObjectName("Form_Reader_2");
    setWindowTitle("Brivane: Step 2 of 3");
    uxFile_ = LineEdit(this, "uxFile");
    uxFile_->setReadOnly(true);
    uxFile_->setAccessibleName("File to preview");
    auto* settings = new QHBoxLayout;
    settings->addWidget(BuildImportLine(), 0, Qt::AlignTop);
    settings->addWidget(BuildDelimiter(), 1);
    grid_ = new PreviewTable(this);
    grid_->setAccessibleName("Preview of the file in columns");
    auto* page = new QVBoxLayout(ScrollingBody(this));
    page->addWidget(uxFile_);
    page->addLayout(settings);
    fault_ = MakeFaultLabel(this);
    page->addWidget(fault_);
    page->addWidget(grid_, 1);
    // Comes after the other parts, because BuildButtons attaches mnemonics to the line list, the
    // delimiter controls and the table, whose pointers are set by then.
    page->addWidget(BuildButtons());
    resize(640, 480);
    ui_.Register(Page::Form_Reader_2, this);
    // Refresh passes the page and not the table, so the table is registered under the same page.
    ui_.RegisterPreview(Page::Form_Reader_2, grid_);
}

// Typed text never adds an entry: a number of the list chooses that line,
// anything else is refused and the chosen line shown again.
void Form_Reader_2::ChooseTypedLine() {
    bool isNumber = false;
    const int line = comboImportLine_->currentText().trimmed().toInt(&isNumber);
    if (isNumber && line >= 1 && line <= comboImportLine_->count()) {
        // Selecting by code does not emit activated, so the state and the preview have to be
        // updated here.
        comboImportLine_->setCurrentIndex(line - 1);
        context_.state.iStartLine = line;
        Refresh();
        return;
    }
    if (ui_.beep) ui_.beep();
    comboImportLine_->setEditText(comboImportLine_->itemText(comboImportLine_->currentIndex()));
}

QWidget* Form_Reader_2::BuildImportLine() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame_import_line");
    auto* label = new QLabel("Start import at line:", frame);
    label->setObjectName("Label_import_line");
    comboImportLine_ = new QComboBox(frame);
    comboImportLine_->setObjectName("Combo_import_line");
    comboImportLine_->setEditable(true);
    // With another policy Enter could add the typed text as an entry, and count() would no longer
    // be the highest line that ChooseTypedLine may accept.
    comboImportLine_->setInsertPolicy(QComboBox::NoInsert);
    comboImportLine_->setAccessibleName("Start import at line");
    // activated is emitted for the user's choice alone, so refilling the list in ResetControls
    // causes no refresh.
    connect(comboImportLine_, &QComboBox::activated, this, [this](int position) {
        context_.state.iStartLine = position + 1;
        Refresh();
    });
    connect(comboImportLine_->lineEdit(), &QLineEdit::returnPressed, this,
            &Form_Reader_2::ChooseTypedLine);
    KeepEnterInBox(comboImportLine_);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label);
    layout->addWidget(comboImportLine_);
    return frame;
}

QWidget* Form_Reader_2::BuildDelimiter() {
    auto* frame = new QGroupBox("Delimiter character", this);
    frame->setObjectName("Frame_Delimiter_character");
    auto* info = new QLabel("Define the character that delimits the data columns", frame);
    info->setObjectName("Label_Delimiter_info");
    BuildDelimiterOptions(frame);
    checkDelimiter_ = new QCheckBox("Treat consecutive characters as one.", frame);
    checkDelimiter_->setObjectName("Check_Delimiter");
    // clicked, unlike toggled, stays silent when ResetControls sets the tick.
    connect(checkDelimiter_, &QCheckBox::clicked, this, [this] {
        context_.state.iConsecutiveAsOne = checkDelimiter_->isChecked();
        Refresh();
    });
    auto* grid = new QGridLayout;
    for (int option = 0; option <= kDelimiterColumns; ++option) {
        // The options fill three rows downwards and use even columns, leaving the odd ones for the
        // boxes beside them. Option 4 goes to row 1, column 2, and option 5 to row 2, column 2.
        grid->addWidget(optionDelimiter_->button(option), option % 3, option / 3 * 2);
    }
    grid->addWidget(textDelimiter_, 1, 3);
    grid->addWidget(textColumns_, 2, 3);
    grid->addWidget(cmdRefresh_, 2, 4);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(info);
    layout->addLayout(grid);
    layout->addWidget(checkDelimiter_);
    return frame;
}

void Form_Reader_2::BuildDelimiterOptions(QWidget* frame) {
    optionDelimiter_ = new QButtonGroup(frame);
    for (int option = 0; option <= kDelimiterColumns; ++option) {
        auto* button = new QRadioButton(FromProgramText(kDelimiterCaptions[option]), frame);
        button->setObjectName(QString("Option_Delimiter_%1").arg(option));
        button->setAccessibleDescription("Delimiter character");
        // The button's id is its index in the caption table, and idClicked hands it to
        // ChooseDelimiter, which uses it as the index of the delimiter characters.
        optionDelimiter_->addButton(button, option);
    }
    connect(optionDelimiter_, &QButtonGroup::idClicked, this, &Form_Reader_2::ChooseDelimiter);
    TabToChosenOption(optionDelimiter_);
    textDelimiter_ = LineEdit(frame, "Text_Delimiter");
    textDelimiter_->setMaxLength(1);  // one delimiter character
    textDelimiter_->setAccessibleName("Other delimiter character");
    textDelimiter_->setMaximumWidth(textDelimiter_->fontMetrics().horizontalAdvance("MMMM"));
    textColumns_ = LineEdit(frame, "Text_Columns");
    textColumns_->setToolTip(
        "Introduce the width of the columns separated by commas and press \"Intro\" Eg. 4,3,2 "
        "are 3 columns with 4, 3 and 2 chars");
    textColumns_->setAccessibleName("Column widths");
    textColumns_->setAccessibleDescription(textColumns_->toolTip());
    textColumns_->installEventFilter(this);
    // Typing alone does not change the preview; the widths are taken on Enter here or by the
    // Refresh button below.
    connect(textColumns_, &QLineEdit::returnPressed, this, &Form_Reader_2::TakeColumnWidths);
    KeepEnterInBox(textColumns_);
    cmdRefresh_ = NamedButton(frame, "cmdRefresh", "Refresh");
    cmdRefresh_->setToolTip("Refresh preview of file");
    connect(cmdRefresh_, &QPushButton::clicked, this, &Form_Reader_2::TakeColumnWidths);
}

QWidget* Form_Reader_2::BuildButtons() {
    WizardButtons buttons = MakeWizardButtons(this);
    // Kept as a member because Refresh switches the button after each preview.
    next_ = buttons.next;
    connect(buttons.back, &QPushButton::clicked, this, &Form_Reader_2::Back);
    connect(buttons.next, &QPushButton::clicked, this, &Form_Reader_2::Next);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { ui_.EndProgram(); });
    InstallDialogKeys(this, buttons.next, buttons.cancel);
    const std::pair<char, QWidget*> controls[] = {{'S', comboImportLine_}, {'T', checkDelimiter_},
                                                  {'R', cmdRefresh_},      {'O', textDelimiter_},
                                                  {'W', textColumns_},     {'P', grid_}};
    for (const auto& [letter, control] : controls) AddMnemonic(this, letter, control);
    AddMnemonic(this, 'D', optionDelimiter_);
    return buttons.row;
}

void Form_Reader_2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from its minimized state also gets a show event; the mark keeps that from
    // wiping the user's choices.
    if (!loaded_) Load();
}

// A click into the column widths chooses "Columns"; Tab passing through, or
// the focus coming back with the window, is no choice of the user's.
bool Form_Reader_2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textColumns_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
        optionDelimiter_->checkedId() != kDelimiterColumns) {
        // setChecked does not emit idClicked, so ChooseDelimiter is called directly. The test
        // above skips this when "Columns" is already chosen, and the event still goes on to the
        // box.
        optionDelimiter_->button(kDelimiterColumns)->setChecked(true);
        ChooseDelimiter(kDelimiterColumns);
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Reader_2::Load() {
    loaded_ = true;
    // The controls are reset first, because the state below is partly read back from them.
    ResetControls();
    SharedState& state = context_.state;
    // Matches option 0, which ResetControls has just checked without running its handler.
    state.sDelimiter = std::string(kDelimiterCharacters[0]);
    state.iConsecutiveAsOne = checkDelimiter_->isChecked();
    uxFile_->setText("Preview of file: " + FromPath(state.sInputFile));
    state.iStartLine = comboImportLine_->currentIndex() + 1;
    Refresh();
}

// The controls as designed: a fresh page forgets what the last visit chose.
void Form_Reader_2::ResetControls() {
    optionDelimiter_->button(0)->setChecked(true);
    textDelimiter_->clear();
    textColumns_->clear();
    cmdRefresh_->setEnabled(false);
    checkDelimiter_->setChecked(true);
    // Load can run more than once; without clearing, a second visit would list 100 lines instead
    // of 50.
    comboImportLine_->clear();
    for (int line = 1; line <= kImportLines; ++line) {
        comboImportLine_->addItem(" " + QString::number(line));
    }
    comboImportLine_->setCurrentIndex(-1);
    comboImportLine_->setEditText("1");
}

// The Refresh button is usable for "Columns" only, so it is switched off first and on again in
// that branch. The same state field holds either a delimiter character or the list of widths, such
// as "4,3,2".
void Form_Reader_2::ChooseDelimiter(int option) {
    cmdRefresh_->setEnabled(false);
    std::string& delimiter = context_.state.sDelimiter;
    if (option == kDelimiterOther) {
        delimiter = ToFileText(textDelimiter_->text());
    } else if (option == kDelimiterColumns) {
        delimiter = ToFileText(textColumns_->text());
        cmdRefresh_->setEnabled(true);
    } else {
        // Only the fixed options get here; the two that take their text from a box are handled
        // above.
        delimiter = std::string(kDelimiterCharacters[option]);
    }
    // An empty box, as when "Other" is chosen before a character is typed, is stored but not
    // previewed, so the table keeps its last columns.
    if (!delimiter.empty()) Refresh();
}

void Form_Reader_2::TakeColumnWidths() {
    context_.state.sDelimiter = ToFileText(textColumns_->text());
    Refresh();
}

void Form_Reader_2::Refresh() {
    RefreshPreview(context_.state, ui_, context_.state.sInputFile, Page::Form_Reader_2, preview_);
    // Judges the preview passed to the call above, so the two lines cannot change places. The
    // result of showing the fault decides whether Next can be clicked.
    next_->setEnabled(ShowFault(fault_, BinaryFault(preview_)));
}

void Form_Reader_2::Next() {
    context_.state.iConsecutiveAsOne = checkDelimiter_->isChecked();
    ui_.HidePage(Page::Form_Reader_2);
    // The third page fills its preview and resets its roles for what was set here.
    if (auto* third = qobject_cast<Form_Reader_3*>(ui_.Window(Page::Form_Reader_3))) {
        // Done before the page is shown. The cast gives null if no window of that type is
        // registered, and this step is then skipped.
        third->EnterFromWizard();
    }
    ui_.ShowPage(Page::Form_Reader_3);
}

void Form_Reader_2::Back() {
    ui_.ShowPage(Page::Form_Import_Wizard);
    ui_.HidePage(Page::Form_Reader_2);
    // Makes the next showEvent load the page again, with the input file the state names by then.
    loaded_ = false;
}

}  // namespace brivane
