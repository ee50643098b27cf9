// The main window, driven by clicks and keys: its loaded state, the model
// sources' presets and locks, the option handlers, the number boxes that
// refuse to be left, the field checks of "Read" and where "Read" leads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <regex>
#include <stdexcept>

#include "brivane_context.hpp"
#include "form_geoid_model_file.hpp"
#include "qt_user_interface.hpp"
#include "source_table.hpp"
#include "temp_folder.hpp"
#include "toolset_version.hpp"

namespace brivane {
namespace {

// ReadAccepted multiplies by this rounded value and compares within 4 ULPs. Swapping in a fuller
// pi would shift the expected radians by about 1.3e-10 of their size, far beyond that tolerance.
constexpr double kPi = 3.141592654;
// A name that travels as text: it goes in through the dialog hook and comes back from the box, the
// tool tip or the captured state. The tests here do not create such a file.
const char kFile[] = "/data/models/geoid.txt";

// The defaults double as "no message came": an untouched Message has an empty text, which two
// tests below check after a "Read" that should be accepted.
struct Message {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::string title, text;
};

// Answers the next message box with OK, once it is shown, and keeps what it said.
void AnswerNextMessage(QWidget* context, Message& seen) {
    // Call this before the action that opens the box: a modal box holds up the caller, and the
    // timer then fires from the box's own event loop. The reference must stay valid as long as the
    // polling may go on; the timer dies with the context widget.
    QTimer::singleShot(0, context, [context, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet, or the modal widget is something else, so another zero timer
        // is queued. The polling goes on until a box appears or the context is destroyed.
        if (box == nullptr) return AnswerNextMessage(context, seen);
        // Everything is copied out before the click, because OK closes the box and its owner may
        // then destroy it.
        seen = {box->icon(), box->windowTitle().toStdString(), box->text().toStdString()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

// What a user does on the window, by the controls' names.
class MainWindowDriver {
  public:
    // Hooks the window's ways out to counters and a prepared answer, so a beep can be counted,
    // quitting leaves the test process alive and no real file dialog opens. The hooks capture
    // this, so the driver must stay where it was built.
    MainWindowDriver() {
        ui.beep = [this] { ++beeps; };
        ui.quit = [this] { ++quits; };
        ui.openFileDialog = [this] { return dialogAnswer; };
        // Two bare widgets serve as the pages "Read" can lead to; a test sees which one was opened
        // by its visibility alone.
        ui.Register(Page::Form_Import_Wizard, &wizard);
        ui.Register(Page::Form_Reader_3, &reader3);
    }

    // Searches all descendants of the window by object name. A misspelt name or a control of
    // another class throws with the name in the text, so the test fails there instead of going on
    // with a null pointer.
    template <class Control = QWidget>
    Control* Find(const QString& name) {
        auto* control = window.findChild<Control*>(name);
        if (control == nullptr) throw std::logic_error("no control " + name.toStdString());
        return control;
    }

    void Click(const QString& button) {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    }

    // Near the indicator: the middle of an option may miss its clickable area.
    void ClickOption(const QString& name) {
        auto* button = Find<QAbstractButton>(name);
        QStyleOptionButton option;
        // Copies the button's rectangle and state into the option; the style needs that rectangle
        // to place the indicator.
        option.initFrom(button);
        // The cast gives null for anything that is not a radio button, and then the check box
        // indicator is used. One helper thus serves "Option_" and "Check_" controls alike.
        QStyle::SubElement indicator = qobject_cast<QRadioButton*>(button)
                                           ? QStyle::SE_RadioButtonIndicator
                                           : QStyle::SE_CheckBoxIndicator;
        QRect area = button->style()->subElementRect(indicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, area.center());
    }

    // Clicks into the box and types over what it holds.
    void Type(const QString& box, const QString& text) {
        auto* edit = Find<QLineEdit>(box);
        // A real click rather than setFocus, so the box that had the focus gets its chance to
        // refuse being left.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // With text to type, the first character replaces the selection made by Ctrl+A. An empty
        // text types nothing, so the selection has to be deleted explicitly.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The key event is sent to the named control itself, whichever control has the focus.
    void PressKey(const QString& name, Qt::Key key) { QTest::keyClick(Find(name), key); }
    // A list entry chosen by typing its first letter.
    void TypeLetter(const QString& list, char letter) { QTest::keyClick(Find(list), letter); }

    void ChooseFile() {
        // The answer must be in place before the click, since the click runs the handler that asks
        // the hook for it. An empty answer stands for a cancelled dialog.
        dialogAnswer = kFile;
        Click("Command_Change_file");
    }

    std::string FocusName() const {
        // There is no focus widget when no window of the program is active. The empty name
        // returned then differs from every control name the tests expect, so such a check fails
        // instead of crashing.
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? std::string() : focus->objectName().toStdString();
    }

    // The order of these members matters: the window is built from context and ui and keeps to
    // them, so both must be constructed before it and destroyed after it.
    BrivaneContext context;
    QtUserInterface ui;
    Form_Geoid_model_file window{context, ui};
    QWidget wizard, reader3;
    int beeps = 0, quits = 0;
    QString dialogAnswer;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own window, fresh
// state and counters at zero.
class MainWindowTest : public ::testing::Test, public MainWindowDriver {
  protected:
    // A fatal failure here skips the test body. Without an active window the focus checks would
    // fail for reasons that have nothing to do with the form.
    void SetUp() override { ASSERT_TRUE(ShowAndActivate(window)); }

    static bool ShowAndActivate(QWidget& widget) {
        widget.show();
        widget.activateWindow();
        // Activation is granted by the window system some time after the request, so this runs the
        // event loop until it arrives or the wait times out.
        return QTest::qWaitForWindowActive(&widget);
    }

    // Presses "Read" and answers the message it shows; the window then has
    // the focus again.
    Message ReadRefused() {
        // The answer is queued before the click, because the click does not return until the box
        // is closed. If no box appears, the Message comes back empty and the caller's comparison
        // of the text fails.
        Message seen;
        AnswerNextMessage(&window, seen);
        Click("Command_Read_File");
        // Closing the box does not hand the activation back at once; the callers read the focus
        // next, so it is awaited here.
        EXPECT_TRUE(ShowAndActivate(window));
        return seen;
    }

    bool Checked(const QString& name) { return Find<QAbstractButton>(name)->isChecked(); }
    bool Enabled(const QString& name) { return Find(name)->isEnabled(); }
    std::string Text(const QString& name) { return Find<QLineEdit>(name)->text().toStdString(); }
    std::string Label(const QString& name) { return Find<QLabel>(name)->text().toStdString(); }
    std::string ListEntry(const QString& name) {
        return Find<QComboBox>(name)->currentText().toStdString();
    }
};

TEST_F(MainWindowTest, LoadsWithTheDefaults) {
    EXPECT_EQ(window.windowTitle(), "Brivane");
    EXPECT_EQ(ListEntry("Combo_Filter"), "Use Import Wizard");
    EXPECT_EQ(ListEntry("Combo_Ellipsoid"), "WGS 1984");
    EXPECT_EQ(ListEntry("Combo_Interpolation"), "4 Points");
    // The number of sources depends on how the program was built, so it is asked from the source
    // table; the two lists below have fixed lengths.
    EXPECT_EQ(Find<QComboBox>("Combo_Filter")->count(), ModelSourceCount());  // 10 with GDAL
    EXPECT_EQ(Find<QComboBox>("Combo_Ellipsoid")->count(), 26);
    EXPECT_EQ(Find<QComboBox>("Combo_Interpolation")->count(), 3);
    for (const char* selected :
         {"Option_InstrumentType_1", "Option_Coordinate_type_0", "Option_Angular_units_0",
          "Option_Linear_Units_0", "Option_HemisphereN"}) {
        EXPECT_TRUE(Checked(selected)) << selected;
    }
    EXPECT_EQ(Label("Label_Coordinate_Type_0"), "Long");
    EXPECT_EQ(Label("Label_Coordinate_Type_1"), "Lat");
    EXPECT_EQ(Label("Label_Units_0"), "rad");
    EXPECT_EQ(Label("Label_Units_1"), "rad");
    EXPECT_FALSE(Enabled("Frame_Linear_units"));
    EXPECT_TRUE(Enabled("Frame_Angular_units") && Enabled("Frame_Ellipsoid"));
    // A widget is visible only if its parents are too. The window was shown in SetUp, so false
    // here tells of the frame and not of a window still closed.
    EXPECT_FALSE(Find("Frame_Sexagesimal")->isVisible());
    // Geographical coordinates on "WGS 1984" leave this option free and unticked. Grid coordinates
    // or another ellipsoid tick and lock it, as the tests below show.
    EXPECT_TRUE(Enabled("Option_Local_Side"));
    EXPECT_FALSE(Checked("Option_Local_Side") || Checked("Check_Point_code"));
    for (auto* box : window.findChildren<QLineEdit*>()) EXPECT_TRUE(box->text().isEmpty());
    // regex_match has to cover the whole label, so the leading blank and the two trailing ones are
    // part of what is checked.
    EXPECT_TRUE(std::regex_match(Label("Label4"), std::regex(R"( v\d+\.\d+\.\d+  )")))
        << Label("Label4");
    EXPECT_EQ(Label("Label4"), " v" + std::string(toolset::kVersion) + "  ");
    EXPECT_FALSE(Find<QLabel>("Image1")->pixmap().isNull());
}

TEST_F(MainWindowTest, ScreenshotOfTheLoadedWindow) {
    // mkpath creates missing parent folders and also succeeds when the folder exists, so repeated
    // runs work.
    ASSERT_TRUE(QDir().mkpath(SCREENSHOTS));
    // Checks that the picture could be written, not what it shows; a person has to look at it.
    EXPECT_TRUE(window.grab().save(QString(SCREENSHOTS) + "/Form_Geoid_model_file.png"));
}

// The caption of a frame, button or label.
std::string Caption(QWidget* control) {
    // Tries the types in turn. The last cast is not checked, so kCaptions may name only group
    // boxes, buttons and labels; another kind of control would dereference null.
    if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
    return qobject_cast<QLabel*>(control)->text().toStdString();
}

// Object name and caption. The texts are compared exactly as title() or text() returns them, so an
// ampersand marking a shortcut key would count as a difference.
const std::pair<const char*, const char*> kCaptions[] = {
    {"Frame_Geoid_model_file", "Geoid model file"},
    {"Command_Change_file", "Change"},
    {"Frame_InstrumentType", "Instrument type"},
    {"Option_InstrumentType_0", "Vexil"},
    {"Option_InstrumentType_1", "Quorra"},
    {"Command_Read_File", "Read"},
    {"Command_Cancel", "Cancel"},
    {"Frame_Interpolation", "Interpolation method"},
    {"Filter", "Filter"},
    {"Frame_Ellipsoid", "Ellipsoid"},
    {"Frame_Linear_units", "Linear units"},
    {"Option_Linear_Units_0", "Metres"},
    {"Option_Linear_Units_1", "International Feet"},
    {"Option_Linear_Units_2", "US Feet"},
    {"Frame_Angular_units", "Angular units"},
    {"Option_Angular_units_0", "Radians"},
    {"Option_Angular_units_1", "Gons"},
    {"Option_Angular_units_2", "Decimal degrees"},
    {"Option_Angular_units_3", "Sexagesimal degress"},
    {"Frame_Coordinate_Type", "Co-ordinate type"},
    {"Option_Coordinate_type_0", "Geographical"},
    {"Option_Coordinate_type_1", "Grid"},
    {"Option_Local_Side", "Apply on the local side"},
    {"Frame_Point_Code", "Point code"},
    {"Check_Point_code", "Exclude data with code:"},
    {"Frame_Geoid_model_spacing", "Geoid model point spacing"},
    {"Label_Spacing_0", "Spacing"},
    {"Label_Spacing_1", "Spacing"},
    {"Label_Hemishere", "Hemisphere"},
    {"Option_HemisphereN", "N"},
    {"Option_HemisphereS", "S"},
};

TEST_F(MainWindowTest, ShowsItsCaptions) {
    for (const auto& [name, caption] : kCaptions) EXPECT_EQ(Caption(Find(name)), caption) << name;
    for (const char* bold : {"Command_Read_File", "Command_Cancel"}) {
        EXPECT_TRUE(Find(bold)->font().bold()) << bold;
    }
}

TEST_F(MainWindowTest, SexagesimalBoxesLieOverTheSpacingRows) {
    // Typing stops at these lengths: three digits for degrees, two for minutes and two for
    // seconds, which leaves no room for a decimal fraction of a second.
    const std::pair<const char*, int> kMaxLengths[] = {
        {"Text_Grados_0", 3},  {"Text_Grados_1", 3},   {"Text_Minutos_0", 2},
        {"Text_Minutos_1", 2}, {"Text_segundos_0", 2}, {"Text_segundos_1", 2},
    };
    for (const auto& [name, length] : kMaxLengths) {
        EXPECT_EQ(Find<QLineEdit>(name)->maxLength(), length) << name;
    }
    // The boxes have different parents, and pos() is relative to the parent. Mapping both to the
    // window makes their places comparable.
    auto inWindow = [this](const char* name) { return Find(name)->mapTo(&window, QPoint(0, 0)); };
    EXPECT_EQ(inWindow("Frame_Sexagesimal"), inWindow("Text_Spacing_0"));
    // The first row must match in both directions, the second only in height.
    EXPECT_EQ(inWindow("Text_Grados_1").y(), inWindow("Text_Spacing_1").y());
    // Over the spacing frame, not inside it.
    EXPECT_EQ(Find("Frame_Sexagesimal")->parentWidget(),
              Find("Frame_Geoid_model_spacing")->parentWidget());
}

// The labels and states that follow a sequence of option clicks.
struct OptionCase {
    // Clicked in this order, and must not be empty: the test looks at the last one to see that it
    // stayed selected.
    std::vector<const char*> clicks;
    const char *axisUpper, *axisLower, *unit;
    // ellipsoidUsable also stands for the unit frames: angular units are enabled with it and
    // linear units are enabled when it is false.
    bool sexagesimalShown, ellipsoidUsable, localSideTicked;
};

// MainWindowTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OptionClicks : public MainWindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionClicks, UpdateTheLabelsAndFrames) {
    const OptionCase& c = GetParam();
    for (const char* option : c.clicks) ClickOption(option);
    EXPECT_TRUE(Checked(c.clicks.back()));
    EXPECT_EQ(Label("Label_Coordinate_Type_0"), c.axisUpper);
    EXPECT_EQ(Label("Label_Coordinate_Type_1"), c.axisLower);
    EXPECT_EQ(Label("Label_Units_0"), c.unit);
    EXPECT_EQ(Label("Label_Units_1"), c.unit);
    EXPECT_EQ(Find("Frame_Sexagesimal")->isVisible(), c.sexagesimalShown);
    EXPECT_EQ(Enabled("Frame_Ellipsoid") && Enabled("Combo_Ellipsoid"), c.ellipsoidUsable);
    EXPECT_EQ(Enabled("Frame_Angular_units"), c.ellipsoidUsable);
    // Exactly one of the two unit frames is usable: angular for geographical coordinates, linear
    // for grid coordinates.
    EXPECT_EQ(Enabled("Frame_Linear_units"), !c.ellipsoidUsable);
    EXPECT_EQ(Checked("Option_Local_Side"), c.localSideTicked);
    // Ticked and enabled exclude each other here: when the choice of coordinates ticks the option,
    // the user can't untick it.
    EXPECT_EQ(Enabled("Option_Local_Side"), !c.localSideTicked);
}

// Besides single clicks, the cases cover ways back and across: grid then geographical must restore
// "Long", "Lat" and "rad", and sexagesimal then grid must hide the sexagesimal frame again. "º
// dec" is compared as UTF-8 bytes, because toStdString() gives UTF-8, so this source must be read
// as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, OptionClicks,
    ::testing::Values(
        OptionCase{{"Option_Coordinate_type_1"}, "E", "N", "m", false, false, true},
        OptionCase{{"Option_Coordinate_type_1", "Option_Linear_Units_2"},
                   "E",
                   "N",
                   "ft",
                   false,
                   false,
                   true},
        OptionCase{{"Option_Coordinate_type_1", "Option_Linear_Units_1"},
                   "E",
                   "N",
                   "ft",
                   false,
                   false,
                   true},
        OptionCase{{"Option_Coordinate_type_1", "Option_Coordinate_type_0"},
                   "Long",
                   "Lat",
                   "rad",
                   false,
                   true,
                   false},
        OptionCase{{"Option_Angular_units_1"}, "Long", "Lat", "gon", false, true, false},
        OptionCase{{"Option_Angular_units_2"}, "Long", "Lat", "º dec", false, true, false},
        OptionCase{{"Option_Angular_units_3"}, "Long", "Lat", "rad", true, true, false},
        OptionCase{{"Option_Angular_units_3", "Option_Coordinate_type_1"},
                   "E",
                   "N",
                   "m",
                   false,
                   false,
                   true}));

TEST_F(MainWindowTest, AnotherEllipsoidLocksTheLocalSide) {
    // Home goes to the first entry and Down to the second, which must be "Airy"; the assertion
    // stops the test if the list is ordered otherwise.
    PressKey("Combo_Ellipsoid", Qt::Key_Home);
    PressKey("Combo_Ellipsoid", Qt::Key_Down);
    ASSERT_EQ(ListEntry("Combo_Ellipsoid"), "Airy");
    EXPECT_TRUE(Checked("Option_Local_Side"));
    EXPECT_FALSE(Enabled("Option_Local_Side"));
    // The letter jumps to an entry that begins with W but is not yet the wanted one; "WGS 1984" is
    // the entry right after it.
    TypeLetter("Combo_Ellipsoid", 'W');
    PressKey("Combo_Ellipsoid", Qt::Key_Down);
    ASSERT_EQ(ListEntry("Combo_Ellipsoid"), "WGS 1984");
    EXPECT_FALSE(Checked("Option_Local_Side"));
    EXPECT_TRUE(Enabled("Option_Local_Side"));
}

// What choosing a model source (by its first letter) shows and locks.
struct SourceCase {
    // Typed while the list stands on "Use Import Wizard", so it must lead straight to the wanted
    // entry. The test asserts the name reached before it checks anything else.
    char letter;
    // The box texts are read from the decimal boxes or, with sexagesimalShown, from the minutes:
    // the Netherlands preset is "5" over "3" minutes, where Poland has "0.01" in both decimal
    // boxes.
    const char *source, *axisUpper, *upperBox, *lowerBox;  // the box shown in the upper row
    // localSideTicked means ticked and locked together. listsUsable covers both the ellipsoid and
    // the interpolation list.
    bool sexagesimalShown, hemisphereUsable, listsUsable, localSideTicked;
};

class ModelSources : public MainWindowTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ModelSources, ApplyTheirPresetsAndLocks) {
    const SourceCase& c = GetParam();
    TypeLetter("Combo_Filter", c.letter);
    ASSERT_EQ(ListEntry("Combo_Filter"), c.source);
    EXPECT_EQ(Label("Label_Coordinate_Type_0"), c.axisUpper);
    EXPECT_EQ(Text(c.sexagesimalShown ? "Text_Minutos_0" : "Text_Spacing_0"), c.upperBox);
    EXPECT_EQ(Text(c.sexagesimalShown ? "Text_Minutos_1" : "Text_Spacing_1"), c.lowerBox);
    EXPECT_EQ(Find("Frame_Sexagesimal")->isVisible(), c.sexagesimalShown);
    EXPECT_TRUE(Checked("Option_HemisphereN"));
    EXPECT_EQ(Enabled("Option_HemisphereN") && Enabled("Option_HemisphereS"), c.hemisphereUsable);
    EXPECT_EQ(Enabled("Combo_Ellipsoid") && Enabled("Combo_Interpolation"), c.listsUsable);
    EXPECT_EQ(Checked("Option_Local_Side"), c.localSideTicked);
    EXPECT_EQ(Enabled("Option_Local_Side"), !c.localSideTicked);
    // Locked for each of the sources tried, whatever its preset. isEnabled() also counts a
    // disabled parent, so it does not matter whether the control or its frame is disabled.
    for (const char* locked :
         {"Option_Coordinate_type_0", "Option_Coordinate_type_1", "Text_Spacing_0", "Text_Grados_1",
          "Option_Angular_units_2", "Option_Linear_Units_0", "Check_Point_code", "Text_Code_filter",
          "Frame_Sexagesimal"}) {
        EXPECT_FALSE(Enabled(locked)) << locked;
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ModelSources,
                         ::testing::Values(SourceCase{'S', "Switzerland", "E", "1000", "1000",
                                                      false, false, false, true},
                                           SourceCase{'P', "Poland PL_Geoid_2011", "Long", "0.01",
                                                      "0.01", false, false, true, false},
                                           SourceCase{'N', "Netherlands", "Long", "5", "3", true,
                                                      true, false, false}));

TEST_F(MainWindowTest, TheImportWizardUnlocksAndKeepsThePresetValues) {
    TypeLetter("Combo_Filter", 'S');
    // "Use Import Wizard" is the first entry, so Home returns to it from any source.
    PressKey("Combo_Filter", Qt::Key_Home);
    ASSERT_EQ(ListEntry("Combo_Filter"), "Use Import Wizard");
    // Unlocking must not reset: the grid option and the 1000 come from the Switzerland preset and
    // remain as a starting point for the user.
    EXPECT_TRUE(Checked("Option_Coordinate_type_1"));
    EXPECT_EQ(Text("Text_Spacing_0"), "1000");
    for (const char* unlocked :
         {"Option_Coordinate_type_0", "Text_Spacing_0", "Option_HemisphereS",
          "Option_Linear_Units_1", "Check_Point_code", "Combo_Interpolation"}) {
        EXPECT_TRUE(Enabled(unlocked)) << unlocked;
    }
    EXPECT_FALSE(Enabled("Combo_Ellipsoid"));  // grid coordinates
}

// A number box refuses to be left while it holds more than a number.
struct LeavingCase {
    const char* box;
    bool sexagesimal;  // the box is in the sexagesimal rows
    bool numberBox;
};

class LeavingABox : public MainWindowTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingABox, NeedsANumberInANumberBox) {
    const LeavingCase& c = GetParam();
    // The sexagesimal boxes are hidden until this unit is chosen, and a hidden box can't be
    // clicked or take the focus.
    if (c.sexagesimal) ClickOption("Option_Angular_units_3");
    // Starts like a number but does not end like one, so a check that reads just the leading
    // digits would let it pass.
    Type(c.box, "5m");
    PressKey(c.box, Qt::Key_Tab);
    EXPECT_EQ(FocusName() == c.box, c.numberBox);
    EXPECT_EQ(beeps, c.numberBox ? 1 : 0);
    Type(c.box, "5");
    PressKey(c.box, Qt::Key_Tab);
    EXPECT_NE(FocusName(), c.box);
    // The count is a total: a number box beeped once for "5m" and must not beep again for "5". The
    // point code box takes "5m" as a code and stays at zero.
    EXPECT_EQ(beeps, c.numberBox ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LeavingABox,
                         ::testing::Values(LeavingCase{"Text_Spacing_0", false, true},
                                           LeavingCase{"Text_Spacing_1", false, true},
                                           LeavingCase{"Text_Grados_0", true, true},
                                           LeavingCase{"Text_segundos_1", true, true},
                                           LeavingCase{"Text_Code_filter", false, false}));

TEST_F(MainWindowTest, ARefusedBoxSwallowsTheClickThatWouldLeaveIt) {
    ChooseFile();
    // With a file chosen and the other spacing filled in, "5m" is the one thing left that can hold
    // up the "Read" below.
    Type("Text_Spacing_1", "1");
    Type("Text_Spacing_0", "5m");
    Click("Command_Read_File");
    ClickOption("Option_Coordinate_type_1");
    // One beep for each refused click, on "Read" and on the option. Neither click may have had its
    // effect, which the checks below confirm.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(FocusName(), "Text_Spacing_0");
    EXPECT_TRUE(Checked("Option_Coordinate_type_0"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(wizard.isVisible());
}

// A cancelled dialog (Escape) leaves the chosen file as it was.
TEST_F(MainWindowTest, ChangeShowsTheChosenFileAndACancelKeepsIt) {
    ChooseFile();
    EXPECT_EQ(Text("uxFile"), kFile);
    // The tool tip must follow the box, both when a file is chosen and when the dialog is
    // cancelled.
    EXPECT_EQ(Find("uxFile")->toolTip().toStdString(), kFile);
    dialogAnswer.clear();  // cancelled
    Click("Command_Change_file");
    EXPECT_EQ(Text("uxFile"), kFile);
    EXPECT_EQ(Find("uxFile")->toolTip().toStdString(), kFile);
}

// "Read" refused by the field checks: the message and the control that gets the focus.
struct RefusalCase {
    std::vector<std::pair<const char*, const char*>> entries;  // box, text; or option, nullptr
    bool chooseFile;
    const char *message, *focus;
};

class ReadRefusal : public MainWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ReadRefusal, ShowsTheMessageAndFocusesTheField) {
    const RefusalCase& c = GetParam();
    // Without a file "Read" stops at its first check, so the cases about empty boxes must choose
    // one.
    if (c.chooseFile) ChooseFile();
    for (const auto& [name, text] : c.entries) {
        if (text == nullptr)
            ClickOption(name);
        else
            Type(name, text);
    }
    Message seen = ReadRefused();
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.title, "Warning");
    EXPECT_EQ(seen.text, c.message);
    EXPECT_EQ(FocusName(), c.focus);
    EXPECT_TRUE(window.isVisible());
    // An accepted "Read" stores 1 for geographical and 2 for grid coordinates, so 0 shows that the
    // state was left untouched.
    EXPECT_EQ(context.state.iCoordinateType, 0);  // nothing captured
}

// The blank at the end belongs to the message, and the texts are compared exactly.
const char kEnterAValue[] = "Enter a value in the field ";

// The cases also fix the order of the checks. With nothing entered the file is asked for first,
// though the spacings are empty too; with "Text_Minutos_1" and the ticked point code both empty,
// the minutes are reported.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, ReadRefusal,
    ::testing::Values(RefusalCase{{}, false, "Select a file to read", "Command_Change_file"},
                      RefusalCase{{{"Text_Spacing_0", "1"}}, true, kEnterAValue, "Text_Spacing_1"},
                      RefusalCase{{{"Option_Angular_units_3", nullptr},
                                   {"Text_Grados_0", "0"},
                                   {"Text_Minutos_0", "5"},
                                   {"Text_segundos_0", "0"},
                                   {"Text_Grados_1", "0"},
                                   {"Text_segundos_1", "0"},
                                   {"Check_Point_code", nullptr}},
                                  true,
                                  kEnterAValue,
                                  "Text_Minutos_1"},
                      RefusalCase{{{"Option_Coordinate_type_1", nullptr},
                                   {"Text_Spacing_0", "1000"},
                                   {"Text_Spacing_1", "500"},
                                   {"Check_Point_code", nullptr}},
                                  true,
                                  kEnterAValue,
                                  "Text_Code_filter"}));

// An accepted "Read": what it captures and the page it leads to.
struct ReadCase {
    char source;  // first letter of the model source; 0 keeps "Use Import Wizard"
    std::vector<std::pair<const char*, const char*>> entries;
    Page next;
    // 1 for geographical, 2 for grid coordinates.
    int coordinateType;
    // In the units the state keeps, not those typed: radians for geographical coordinates, metres
    // for grid ones.
    double spacingX, spacingY;
};

class ReadAccepted : public MainWindowTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadAccepted, CapturesTheSettingsAndShowsTheNextPage) {
    const ReadCase& c = GetParam();
    ChooseFile();
    // The source comes before the entries, because choosing it writes presets into the boxes and
    // locks them. The Switzerland case therefore has no entries: its 1000 by 1000 comes from the
    // preset.
    if (c.source != 0) TypeLetter("Combo_Filter", c.source);
    for (const auto& [name, text] : c.entries) {
        if (text == nullptr)
            ClickOption(name);
        else
            Type(name, text);
    }
    // No answer is queued, since an accepted "Read" shows no message; a box appearing here would
    // wait for a click that does not come.
    Click("Command_Read_File");
    EXPECT_EQ(context.state.sInputFile, kFile);
    EXPECT_EQ(context.state.iCoordinateType, c.coordinateType);
    EXPECT_DOUBLE_EQ(context.state.dSpacingX, c.spacingX);
    EXPECT_DOUBLE_EQ(context.state.dSpacingY, c.spacingY);
    // "WGS 1984" was left selected in all the cases, and its number is captured even for grid
    // coordinates, where the list is locked.
    EXPECT_EQ(context.state.iEllipsoid, 24);
    EXPECT_EQ(context.state.sInterpolation, "4 Points");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.Window(c.next)->isVisible());
}

// "0,5" and "0.25" show that a comma and a point both serve as decimal separator: 0.5 degrees is
// captured as 0.5 * kPi / 180, about 0.0087266 radians.
INSTANTIATE_TEST_SUITE_P(MainWindow, ReadAccepted,
                         ::testing::Values(ReadCase{0,
                                                    {{"Option_Angular_units_2", nullptr},
                                                     {"Text_Spacing_0", "0,5"},
                                                     {"Text_Spacing_1", "0.25"}},
                                                    Page::Form_Import_Wizard,
                                                    1,
                                                    0.5 * kPi / 180,
                                                    0.25 * kPi / 180},
                                           ReadCase{0,
                                                    {{"Option_Coordinate_type_1", nullptr},
                                                     {"Option_Linear_Units_2", nullptr},
                                                     {"Text_Spacing_0", "1000"},
                                                     {"Text_Spacing_1", "500"}},
                                                    Page::Form_Import_Wizard,
                                                    2,
                                                    304.8,
                                                    152.4},
                                           ReadCase{'S', {}, Page::Form_Reader_3, 2, 1000, 1000}));

TEST_F(MainWindowTest, CancelEndsTheProgram) {
    Click("Command_Cancel");
    // The quit hook counts the call instead of ending the process, so the window can still be
    // examined afterwards.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window.isVisible());
}

// A table without a line to read is refused when it is read, not after the
// wizard has shown it empty; a file with a line goes on.
TEST_F(MainWindowTest, AnEmptyTableIsToldAtRead) {
    // The good text must come last: once it is accepted the window gives way to the wizard, and
    // there is no form left to type into. The blank lines of the second text count as no lines.
    for (const char* text : {"", "   \r\n\r\n  \n", "P1;4.90;52.40;42.942\r\n"}) {
        SCOPED_TRACE(text);
        testing_support::TempFolder folder;
        folder.Write("empty.txt", text);
        // Set directly rather than through ChooseFile, which would put kFile in its place.
        dialogAnswer = QString::fromStdString(folder.File("empty.txt"));
        Click("Command_Change_file");
        Type("Text_Spacing_0", "0.1");
        Type("Text_Spacing_1", "0.05");
        // Only the third text contains a P, so this picks the file that must be accepted.
        if (std::string(text).find('P') != std::string::npos) {
            Click("Command_Read_File");
            EXPECT_TRUE(wizard.isVisible());
            continue;
        }
        Message seen = ReadRefused();
        EXPECT_EQ(seen.text, "The file " + folder.File("empty.txt") + " holds no lines to read.");
        // The focus goes to the button that mends the problem, as it does when no file is chosen.
        EXPECT_EQ(FocusName(), "Command_Change_file");
        EXPECT_FALSE(wizard.isVisible());
    }
}

// A grid inside a file of several grids has no file of its own to choose:
// its GDAL name typed as the file is the file read, as with --file.
TEST_F(MainWindowTest, ANameTypedAsTheFileIsTheFileRead) {
    const std::string grid = "GTIFF_DIR:2:/data/models/two grids.tif";
    Type("uxFile", QString::fromStdString(grid));
    ClickOption("Option_Angular_units_2");
    Type("Text_Spacing_0", "0.1");
    Type("Text_Spacing_1", "0.05");
    Message refusal;  // "Select a file to read", were the name not taken
    // Queued although no message is expected: if one came, it would be answered and its text would
    // show up in the failure instead of blocking the run.
    AnswerNextMessage(&window, refusal);
    Click("Command_Read_File");
    EXPECT_EQ(refusal.text, "");
    EXPECT_EQ(context.state.sInputFile, grid);
    EXPECT_TRUE(wizard.isVisible());
}

// Once a file is chosen, from the dialog or dropped onto the window, Enter
// reads it instead of opening the dialog again.
TEST_F(MainWindowTest, AChosenFileLeavesTheFocusOnRead) {
    // The focus is first put on "Change", so finding it on "Read" afterwards proves that choosing
    // a file moved it.
    Find("Command_Change_file")->setFocus(Qt::TabFocusReason);
    ChooseFile();
    EXPECT_EQ(FocusName(), "Command_Read_File");

    // Put back again, or the check after the drop would pass on the focus left by the dialog.
    Find("Command_Change_file")->setFocus(Qt::TabFocusReason);
    // The drag events hold a pointer to this data and do not own it, so it must outlive both of
    // them.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile("/data/models/dropped.txt")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    // The box shows a plain path, not the file URL that was dropped.
    EXPECT_EQ(Text("uxFile"), "/data/models/dropped.txt");
    EXPECT_EQ(FocusName(), "Command_Read_File");
    ClickOption("Option_Angular_units_2");
    Type("Text_Spacing_0", "0.1");
    Type("Text_Spacing_1", "0.05");
    Message refusal;  // "Select a file to read", were the drop not taken
    AnswerNextMessage(&window, refusal);
    Click("Command_Read_File");
    EXPECT_EQ(refusal.text, "");
    EXPECT_EQ(context.state.sInputFile, "/data/models/dropped.txt");
}

// Two files, or a link, are no file to choose.
TEST_F(MainWindowTest, ADropOfNoSingleFileIsRefused) {
    const std::vector<QList<QUrl>> drops = {
        {QUrl::fromLocalFile("/data/a.txt"), QUrl::fromLocalFile("/data/b.txt")},
        {QUrl("https://example.org/geoid.txt")}};
    for (const QList<QUrl>& urls : drops) {
        QMimeData dropped;
        dropped.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        // The event starts out refused, so an accepted one at the end could only be the window's
        // doing.
        enter.ignore();
        QApplication::sendEvent(&window, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
}

// With "Sexagesimal degress" the decimal boxes lie hidden under the
// sexagesimal ones: Tab goes through degrees, minutes and seconds in reading
// order, and what is typed lands where it is seen.
TEST_F(MainWindowTest, TabGoesThroughTheSexagesimalBoxesInReadingOrder) {
    ClickOption("Option_Angular_units_3");
    // A known starting point just before the first degrees box, so the first Tab in the loop has
    // to land in "Text_Grados_0".
    Find("Option_Angular_units_3")->setFocus(Qt::TabFocusReason);
    const std::pair<const char*, const char*> typed[] = {
        {"Text_Grados_0", "0"}, {"Text_Minutos_0", "5"}, {"Text_segundos_0", "30"},
        {"Text_Grados_1", "0"}, {"Text_Minutos_1", "2"}, {"Text_segundos_1", "15"}};
    for (const auto& [box, text] : typed) {
        // The focus widget is asked for anew at each step, as a user's keys would go wherever the
        // focus is. Each box already holds a plain number when Tab is pressed, so none refuses to
        // be left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusName(), box);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Read again by name once all is typed, so that text gone astray into another box is noticed.
    for (const auto& [box, text] : typed) EXPECT_EQ(Text(box), text) << box;
    EXPECT_EQ(Text("Text_Spacing_0"), "");
    EXPECT_EQ(Text("Text_Spacing_1"), "");
    // Choosing a decimal unit must undo the hiding; otherwise the spacings could no longer be
    // entered.
    ClickOption("Option_Angular_units_2");
    EXPECT_TRUE(Find("Text_Spacing_0")->isVisible()) << "decimal degrees show the boxes again";
}

}  // namespace
}  // namespace brivane
