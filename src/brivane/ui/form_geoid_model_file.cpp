/*
 * Moves the main window's values between its widgets and a record. A choice that affects other
 * controls makes a round trip in Apply: the widgets are read into record_, a rule that receives
 * just the record changes it, and the record is shown again. Read makes the first half of that
 * trip, hands the record to ReadButton with the shared state, and focuses the control named by the
 * answer. The chosen file stays outside the trip and is written to record_ directly when it
 * changes. An event filter on the child controls holds the focus in a number box until its text is
 * numeric.
 */
#include "form_geoid_model_file.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>

#include "dialog_keys.hpp"
#include "main_window_rules.hpp"
#include "preview_table.hpp"
#include "source_list.hpp"
#include "toolset_version.hpp"
#include "ui_text.hpp"

namespace brivane {

namespace {

// Entries are added in table order, so the position kept in the record is also the row in the
// table. This has to run before ConnectEvents: the first entry added to an empty list becomes
// current, which emits currentIndexChanged and would run a rule.
void FillLists(const MainWindowWidgets& w) {
    for (const ModelSourceDescription& source : ModelSources()) {
        w.Combo_Filter->addItem(FromProgramText(source.caption));
    }
    for (const EllipsoidRecord& ellipsoid : kEllipsoids) {
        w.Combo_Ellipsoid->addItem(FromProgramText(ellipsoid.Name));
    }
    for (std::string_view caption : kInterpolationCaptions) {
        w.Combo_Interpolation->addItem(FromProgramText(caption));
    }
}

// The shared N lets the compiler reject arrays of different lengths, so index i means the same
// option in the record and in the window.
template <std::size_t N>
void ReadOptions(std::array<OptionButton, N>& options,
                 const std::array<QRadioButton*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i) options[i].selected = buttons[i]->isChecked();
}

// Text enters the record through ToFileText and returns through FromFileText in ShowText. The
// enabled flag is left alone.
void ReadText(TextBox& box, const QLineEdit* edit) {
    box.text = ToFileText(edit->text());
}

// The values the user can change; enabled states and labels are the record's.
void ReadWidgets(MainWindowRecord& r, const MainWindowWidgets& w) {
    // A list without a current entry gives -1, which ShowList can hand back to setCurrentIndex to
    // show no entry again.
    r.Combo_Filter.position = w.Combo_Filter->currentIndex();
    r.Combo_Ellipsoid.position = w.Combo_Ellipsoid->currentIndex();
    r.Combo_Interpolation.position = w.Combo_Interpolation->currentIndex();
    ReadOptions(r.Option_InstrumentType, w.Option_InstrumentType);
    ReadOptions(r.Option_Coordinate_type, w.Option_Coordinate_type);
    ReadOptions(r.Option_Linear_Units, w.Option_Linear_Units);
    ReadOptions(r.Option_Angular_units, w.Option_Angular_units);
    r.Option_HemisphereN.selected = w.Option_HemisphereN->isChecked();
    r.Option_HemisphereS.selected = w.Option_HemisphereS->isChecked();
    // In spite of its name this is a check box, so it carries a tick and not a selection within a
    // group.
    r.Option_Local_Side.ticked = w.Option_Local_Side->isChecked();
    r.Check_Point_code.ticked = w.Check_Point_code->isChecked();
    ReadText(r.Text_Code_filter, w.Text_Code_filter);
    // The decimal and the sexagesimal boxes are both read, whichever of them is in sight, so a
    // hidden entry is kept in the record too.
    for (int row : {kUpperRow, kLowerRow}) {
        ReadText(r.Text_Spacing[row], w.Text_Spacing[row]);
        ReadText(r.Text_Grados[row], w.Text_Grados[row]);
        ReadText(r.Text_Minutos[row], w.Text_Minutos[row]);
        ReadText(r.Text_segundos[row], w.Text_segundos[row]);
    }
}

void ShowList(QComboBox* combo, const ListChoice& list) {
    // Without the blocker a changed index would start Apply from inside ShowRecord, and that inner
    // ReadWidgets would copy widgets not yet updated over the values the rule has just set.
    QSignalBlocker quiet(combo);  // showing a choice is not the user's choice
    combo->setCurrentIndex(list.position);
    combo->setEnabled(list.enabled);
}

void ShowOption(QRadioButton* button, const OptionButton& option) {
    // An exclusive group keeps one option set, and "La Reunion" leaves both
    // hemisphere options clear: the record sets every option of a group.
    QButtonGroup* group = button->group();
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so the group is
    // opened for the moment of the change. The button must belong to a QButtonGroup, as the
    // pointer is used untested. No blocker is needed here: the handlers listen to clicked, which
    // setChecked does not emit.
    group->setExclusive(false);
    button->setChecked(option.selected);
    group->setExclusive(true);
    button->setEnabled(option.enabled);
}

template <std::size_t N>
void ShowOptions(const std::array<QRadioButton*, N>& buttons,
                 const std::array<OptionButton, N>& options) {
    // The group may pass through a state with no option set. When the selection moves from option
    // 0 to option 1, the first call clears 0 and the second sets 1.
    for (std::size_t i = 0; i < N; ++i) ShowOption(buttons[i], options[i]);
}

void ShowCheck(QCheckBox* check, const CheckBox& box) {
    check->setChecked(box.ticked);
    check->setEnabled(box.enabled);
}

void ShowText(QLineEdit* edit, const TextBox& box) {
    QString text = FromFileText(box.text);
    // setText moves the cursor to the end and drops the selection and the undo history, so a box
    // whose text is already right is left untouched.
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(box.enabled);
}

// Qt disables and hides children along with their parent, so the state of a single box inside
// shows only while its frame is enabled and visible.
void ShowFrame(QWidget* frame, const Frame& state) {
    frame->setEnabled(state.enabled);
    frame->setVisible(state.visible);
}

void ShowChoices(const MainWindowRecord& r, const MainWindowWidgets& w) {
    ShowList(w.Combo_Filter, r.Combo_Filter);
    ShowList(w.Combo_Ellipsoid, r.Combo_Ellipsoid);
    ShowList(w.Combo_Interpolation, r.Combo_Interpolation);
    ShowOptions(w.Option_InstrumentType, r.Option_InstrumentType);
    ShowOptions(w.Option_Coordinate_type, r.Option_Coordinate_type);
    ShowOptions(w.Option_Linear_Units, r.Option_Linear_Units);
    ShowOptions(w.Option_Angular_units, r.Option_Angular_units);
    ShowOption(w.Option_HemisphereN, r.Option_HemisphereN);
    ShowOption(w.Option_HemisphereS, r.Option_HemisphereS);
    ShowCheck(w.Option_Local_Side, r.Option_Local_Side);
    ShowCheck(w.Check_Point_code, r.Check_Point_code);
}

void ShowEntries(const MainWindowRecord& r, const MainWindowWidgets& w) {
    ShowText(w.Text_Code_filter, r.Text_Code_filter);
    for (int row : {kUpperRow, kLowerRow}) {
        ShowText(w.Text_Spacing[row], r.Text_Spacing[row]);
        ShowText(w.Text_Grados[row], r.Text_Grados[row]);
        ShowText(w.Text_Minutos[row], r.Text_Minutos[row]);
        ShowText(w.Text_segundos[row], r.Text_segundos[row]);
        w.Label_Coordinate_Type[row]->setText(FromProgramText(r.Label_Coordinate_Type[row]));
        w.Label_Units[row]->setText(FromProgramText(r.Label_Units[row]));
    }
}

// Writes the whole record after each rule, because a choice in one control can change the text,
// state or visibility of others. The chosen file is not shown here; ChooseFile fills its box.
void ShowRecord(const MainWindowRecord& r, const MainWindowWidgets& w) {
    ShowChoices(r, w);
    ShowEntries(r, w);
    ShowFrame(w.Frame_Linear_units, r.Frame_Linear_units);
    ShowFrame(w.Frame_Angular_units, r.Frame_Angular_units);
    ShowFrame(w.Frame_Ellipsoid, r.Frame_Ellipsoid);
    ShowFrame(w.Frame_Sexagesimal, r.Frame_Sexagesimal);
    // The decimal boxes under the sexagesimal ones are out of sight: no Tab
    // stop may lead there, where typed digits would go unseen.
    for (QLineEdit* box : w.Text_Spacing) box->setVisible(!r.Frame_Sexagesimal.visible);
}

// The local file of a drop of exactly one; empty for anything else.
QString DroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // The size test has to come first: a drag of plain text carries no URLs, and front() on an
    // empty list is undefined. Two files, or one web link, give the empty result.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// A focus change inside the window; leaving it for another window is free.
bool MovesWithinWindow(Qt::FocusReason reason) {
    // Qt gives the popup reason when, for example, the box's context menu takes the focus, and an
    // unfinished number does not stand in the way of that. Tab, a click or a shortcut counts as a
    // move within the window.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// The order of the steps matters. The lists are filled before the record selects positions in
// them, and the signals are connected after the first ShowRecord, so building the window runs no
// rule.
Form_Geoid_model_file::Form_Geoid_model_file(BrivaneContext& context, QtUserInterface& ui,
                                             QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui), widgets_(BuildMainWindowControls(this)) {
    setObjectName("Form_Geoid_model_file");
    setWindowTitle("Brivane");
    setAcceptDrops(true);
    FillLists(widgets_);
    LoadMainWindow(record_, context_.state);
    PlaceSexagesimalFrame();
    widgets_.Label4->setText(QString::fromStdString(
        VersionCaption(toolset::kVersionMajor, toolset::kVersionMinor, toolset::kVersionPatch)));
    // The widgets must hold the loaded values before the user acts, or the first Apply would read
    // their initial contents over the record.
    ShowRecord(record_, widgets_);
    WatchControls();
    ConnectEvents();
    InstallDialogKeys(this, widgets_.Command_Read_File, widgets_.Command_Cancel);
    AddMnemonics();
    ui_.Register(Page::Form_Geoid_model_file, this);
}

// Over the upper spacing box, so that its rows line up with the spacing rows.
void Form_Geoid_model_file::PlaceSexagesimalFrame() {
    // pos() is relative to the parent, so the sum gives the box's place in the coordinates of the
    // spacing frame's parent. With the spacing frame at (10, 200) and the box at (90, 20) inside
    // it, the sexagesimal frame goes to (100, 220). This needs the box to be a direct child of the
    // spacing frame, and both frames to share a parent.
    widgets_.Frame_Sexagesimal->move(widgets_.Frame_Geoid_model_spacing->pos() +
                                     widgets_.Text_Spacing[kUpperRow]->pos());
    // The two frames now overlap, and the one higher in the stacking order is drawn on top and
    // receives the clicks.
    widgets_.Frame_Sexagesimal->raise();
}

void Form_Geoid_model_file::AddMnemonics() {
    // This refers to the member and is no local copy, so the lambda for S, which captures it by
    // reference, remains usable after this method returns. No letter occurs twice among the lists
    // and S; a new entry has to keep that, or one key would name two controls.
    const MainWindowWidgets& w = widgets_;
    const std::pair<char, QWidget*> controls[] = {{'G', w.uxFile},
                                                  {'H', w.Command_Change_file},
                                                  {'R', w.Command_Read_File},
                                                  {'C', w.Command_Cancel},
                                                  {'E', w.Combo_Ellipsoid},
                                                  {'F', w.Combo_Filter},
                                                  {'P', w.Option_Local_Side},
                                                  {'X', w.Check_Point_code},
                                                  {'D', w.Text_Code_filter},
                                                  {'I', w.Combo_Interpolation}};
    for (const auto& [letter, control] : controls) AddMnemonic(this, letter, control);
    // The first button just leads to its group: the letter is attached to the QButtonGroup and not
    // to that one option.
    const std::pair<char, QRadioButton*> groups[] = {{'O', w.Option_Coordinate_type[0]},
                                                     {'L', w.Option_Linear_Units[0]},
                                                     {'A', w.Option_Angular_units[0]},
                                                     {'M', w.Option_HemisphereN},
                                                     {'T', w.Option_InstrumentType[0]}};
    for (const auto& [letter, option] : groups) AddMnemonic(this, letter, option->group());
    // The spacing boxes in sight: the decimal ones or the sexagesimal ones.
    AddMnemonic(this, 'S', [&w]() -> QWidget* {
        // Decided when the lambda is called, since a rule can swap the two sets of boxes while the
        // window is open.
        return w.Frame_Sexagesimal->isVisible() ? w.Text_Grados[kUpperRow]
                                                : w.Text_Spacing[kUpperRow];
    });
}

// Runs after the controls are built, because findChildren returns the descendants that exist at
// that moment; a control created later would not be watched.
void Form_Geoid_model_file::WatchControls() {
    const MainWindowWidgets& w = widgets_;
    for (int row : {kUpperRow, kLowerRow}) {
        // Only membership in this list counts: RefuseLeaving searches it for the box that loses
        // the focus. The code filter is left out and may hold any text.
        numberBoxes_.insert(numberBoxes_.end(), {w.Text_Spacing[row], w.Text_Grados[row],
                                                 w.Text_Minutos[row], w.Text_segundos[row]});
    }
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

// Controls without a handler here, such as the interpolation list and the hemisphere options, are
// picked up by ReadWidgets at the next Apply or Read.
void Form_Geoid_model_file::ConnectEvents() {
    const MainWindowWidgets& w = widgets_;
    connect(w.Combo_Filter, &QComboBox::currentIndexChanged, this, [this](int position) {
        Apply([position](MainWindowRecord& r) { ChooseModelSource(r, position); });
    });
    connect(w.Combo_Ellipsoid, &QComboBox::currentIndexChanged, this, [this](int position) {
        Apply([position](MainWindowRecord& r) { ChooseEllipsoid(r, position); });
    });
    ConnectOptions(w.Option_Coordinate_type, &ChooseCoordinateType);
    ConnectOptions(w.Option_Angular_units, &ChooseAngularUnits);
    ConnectOptions(w.Option_Linear_Units, &ChooseLinearUnits);
    connect(w.Command_Change_file, &QPushButton::clicked, this, &Form_Geoid_model_file::ChangeFile);
    // textEdited reports typing but not setText, so this handler does not run when ChooseFile
    // fills the box.
    connect(w.uxFile, &QLineEdit::textEdited, this, [this](const QString& path) {
        widgets_.uxFile->setToolTip(path);
        record_.sChosenFile = ToPath(path);
    });
    connect(w.Command_Read_File, &QPushButton::clicked, this, &Form_Geoid_model_file::Read);
    connect(w.Command_Cancel, &QPushButton::clicked, this, [this] { ui_.EndProgram(); });
}

template <std::size_t N>
void Form_Geoid_model_file::ConnectOptions(const std::array<QRadioButton*, N>& options,
                                           void (*choose)(MainWindowRecord&, int)) {
    for (std::size_t i = 0; i < N; ++i) {
        int index = static_cast<int>(i);
        // The index is captured by value, so each button keeps its own. clicked comes from the
        // user and not from setChecked, which keeps ShowOption from starting a rule again.
        connect(options[i], &QRadioButton::clicked, this, [this, choose, index] {
            Apply([choose, index](MainWindowRecord& r) { choose(r, index); });
        });
    }
}

// Reading first saves what was typed since the last call. A code filter just entered exists in its
// widget alone, and ShowRecord would put the old text back over it. The rule therefore also finds
// the new choice already in the record.
void Form_Geoid_model_file::Apply(const std::function<void(MainWindowRecord&)>& rule) {
    ReadWidgets(record_, widgets_);
    rule(record_);
    ShowRecord(record_, widgets_);
}

void Form_Geoid_model_file::ChangeFile() {
    QString path = ui_.openFileDialog();
    if (path.isEmpty()) return;  // cancelled: the chosen file stays
    ChooseFile(path);
}

void Form_Geoid_model_file::ChooseFile(const QString& path) {
    widgets_.uxFile->setText(path);
    widgets_.uxFile->setToolTip(path);
    // Setting the box's text by code emits no textEdited, so the record has to be given the path
    // here.
    record_.sChosenFile = ToPath(path);
    // The next step is reading it: Enter must not open the dialog again.
    widgets_.Command_Read_File->setFocus(Qt::OtherFocusReason);
}

// Reads the widgets again because entries without a handler may not have reached the record yet.
// Afterwards just the focus is moved; the widgets are not rewritten.
void Form_Geoid_model_file::Read() {
    ReadWidgets(record_, widgets_);
    Focus focus = ReadButton(record_, context_.state, context_.settings, ui_);
    if (QWidget* target = FocusTarget(focus)) target->setFocus();
}

// For the spacing and the degree, minute and second boxes the index is the row; the other controls
// ignore it. at() throws on an index out of range instead of yielding a stray pointer. A null
// result leaves the focus where it is.
QWidget* Form_Geoid_model_file::FocusTarget(const Focus& focus) const {
    const MainWindowWidgets& w = widgets_;
    switch (focus.control) {
        case MainWindowControl::None: return nullptr;
        case MainWindowControl::Command_Change_file: return w.Command_Change_file;
        case MainWindowControl::Text_Spacing: return w.Text_Spacing.at(focus.index);
        case MainWindowControl::Text_Grados: return w.Text_Grados.at(focus.index);
        case MainWindowControl::Text_Minutos: return w.Text_Minutos.at(focus.index);
        case MainWindowControl::Text_segundos: return w.Text_segundos.at(focus.index);
        case MainWindowControl::Text_Code_filter: return w.Text_Code_filter;
    }
    return nullptr;
}

// One file dropped onto the window is chosen as "Change" chooses it.
void Form_Geoid_model_file::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop to a window that has not accepted the drag on entry, so the same test is
    // made here and in dropEvent.
    if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form_Geoid_model_file::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(*event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    ChooseFile(path);
    // A drag from another program can leave that program's window active, and Enter would then not
    // reach the button that ChooseFile has focused.
    activateWindow();
}

// Returning true keeps the event from the watched control. The wheel is handled like a press,
// because turning it over a control can both take the focus and change a value.
bool Form_Geoid_model_file::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusOut: return RefuseLeaving(watched, static_cast<QFocusEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return SwallowRefusedClick(watched);
        default: return false;
    }
}

// A number box keeps the focus until its text is a number.
bool Form_Geoid_model_file::RefuseLeaving(QObject* watched, const QFocusEvent& event) {
    auto box = std::find(numberBoxes_.begin(), numberBoxes_.end(), watched);
    // The end test has to come first, as the last condition dereferences box.
    if (box == numberBoxes_.end() || !MovesWithinWindow(event.reason()) ||
        IsNumericEntry(ToFileText((*box)->text()))) {
        return false;
    }
    // The focus has already gone to the clicked control: its click must not act.
    if (event.reason() == Qt::MouseFocusReason) refusedClick_ = QApplication::focusWidget();
    // The clicked control has to be noted before the focus is set back, since focusWidget() would
    // then be the number box itself.
    ui_.beep();
    (*box)->setFocus();
    // The box is not told of a loss of focus that has just been undone.
    return true;
}

// A refused mouse move arrives in two parts: first the FocusOut of the number box, which sets
// refusedClick_, then the press on the control clicked, which is stopped here. The QPointer
// becomes null if that control is deleted in between.
bool Form_Geoid_model_file::SwallowRefusedClick(QObject* watched) {
    QWidget* refused = refusedClick_;
    if (refused == nullptr) return false;
    // Cleared at the first press or wheel event, whatever it hits, so one refusal costs at most
    // one click.
    refusedClick_ = nullptr;
    auto* clicked = qobject_cast<QWidget*>(watched);
    // The press may land on a child of the control that took the focus, so its descendants count
    // as well.
    return clicked == refused || refused->isAncestorOf(clicked);
}

}  // namespace brivane
