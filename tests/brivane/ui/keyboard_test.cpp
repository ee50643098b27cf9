// Every window at the keyboard, by real key events: Enter and Escape press the
// page's buttons as on a Qt dialog, each window opens with the focus visible,
// Tab walks the main window in reading order, the arrow keys stay inside one
// group of options; and where each page opens on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <vector>

#include "brivane_app.hpp"
#include "form_geoid_model_file.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"
#include "preview_table.hpp"
#include "shown_page.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

// The whole program on a small table, with the end of the program and the
// beep counted, and every message box answered as soon as it shows.
class Program {
  public:
    Program() {
        folder.Write("model.txt", "P1;4.90;52.40;42.942\r\nP2;5.00;52.40;43.120\r\n");
        app.Context().state.sInputFile = folder.File("model.txt");
        app.Ui().quit = [this] { ++quits; };
        app.Ui().beep = [] {};
        QObject::connect(&answerer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->done(QMessageBox::Ok);
            }
        });
        answerer_.start(5);
    }

    QWidget& Show(Page page) { return ShowWithKeyboard(app, page); }

    // The names of the buttons of `window` pressed from now on.
    void WatchButtons(QWidget& window) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            QObject::connect(button, &QPushButton::clicked, [this, button] {
                pressed.push_back(button->objectName().toStdString());
            });
        }
    }

    TempFolder folder;
    BrivaneApp app;
    std::vector<std::string> pressed;
    int quits = 0;

  private:
    QTimer answerer_;
};

std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? "(none)" : focus->objectName().toStdString();
}

struct KeyCase {
    Page page;
    const char* focus;  // the control that has the focus; nullptr: as the page opens
    Qt::Key key;
    const char* pressed;  // the button pressed; nullptr: none
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "page " << static_cast<int>(c.page) << ", focus " << (c.focus ? c.focus : "-")
         << ", key 0x" << std::hex << c.key;
}

class EnterAndEscape : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EnterAndEscape, PressThePagesButtons) {
    const KeyCase& c = GetParam();
    Program program;
    QWidget& window = program.Show(c.page);
    if (c.focus != nullptr) window.findChild<QWidget*>(c.focus)->setFocus(Qt::TabFocusReason);
    program.WatchButtons(window);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    std::vector<std::string> expected;
    if (c.pressed != nullptr) expected.emplace_back(c.pressed);
    EXPECT_EQ(program.pressed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EnterAndEscape,
    ::testing::Values(
        KeyCase{Page::Form_Geoid_model_file, nullptr, Qt::Key_Return, "Command_Read_File"},
        KeyCase{Page::Form_Geoid_model_file, nullptr, Qt::Key_Escape, "Command_Cancel"},
        // The spacing box's checks run with "Read"'s.
        KeyCase{Page::Form_Geoid_model_file, "Text_Spacing_0", Qt::Key_Enter, "Command_Read_File"},
        KeyCase{Page::Form_Geoid_model_file, "Combo_Ellipsoid", Qt::Key_Return,
                "Command_Read_File"},
        KeyCase{Page::Form_Geoid_model_file, "Command_Change_file", Qt::Key_Escape,
                "Command_Cancel"},
        KeyCase{Page::Form_Import_Wizard, nullptr, Qt::Key_Return, "Command_Next"},
        KeyCase{Page::Form_Import_Wizard, nullptr, Qt::Key_Escape, "Command_Cancel"},
        // A focused button is the one Enter presses, as on a dialog.
        KeyCase{Page::Form_Import_Wizard, "Command_Back", Qt::Key_Return, "Command_Back"},
        KeyCase{Page::Form_Reader_2, nullptr, Qt::Key_Return, "Command_Next"},
        KeyCase{Page::Form_Reader_2, nullptr, Qt::Key_Escape, "Command_Cancel"},
        KeyCase{Page::Form_Reader_2, "Option_Delimiter_2", Qt::Key_Return, "Command_Next"},
        // Boxes that act on Enter keep it.
        KeyCase{Page::Form_Reader_2, "Combo_import_line", Qt::Key_Return, nullptr},
        KeyCase{Page::Form_Reader_2, "Text_Columns", Qt::Key_Return, nullptr},
        KeyCase{Page::Form_Reader_2, "Combo_import_line", Qt::Key_Escape, "Command_Cancel"},
        KeyCase{Page::Form_Reader_3, nullptr, Qt::Key_Return, "Command_Next"},
        KeyCase{Page::Form_Reader_3, nullptr, Qt::Key_Escape, "Command_Cancel"},
        // Escape in the preview, where menus open and close, ends nothing.
        KeyCase{Page::Form_Reader_3, "Grid_Preview", Qt::Key_Escape, nullptr}));

TEST(Keyboard, EachPageOpensWithTheFocusVisiblyOnItsMainButton) {
    const std::pair<Page, const char*> pages[] = {
        {Page::Form_Geoid_model_file, "Command_Read_File"},
        {Page::Form_Import_Wizard, "Command_Next"},
        {Page::Form_Reader_2, "Command_Next"},
        {Page::Form_Reader_3, "Command_Next"}};
    for (const auto& [page, button] : pages) {
        Program program;
        QWidget& window = program.Show(page);
        EXPECT_EQ(FocusName(), button) << window.objectName().toStdString();
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "no focus frame drawn";
    }
}

// Every control that takes the focus is drawn differently with it than
// without it, the default button ("Read", "Next >") too, in the program's
// style.
TEST(Keyboard, TheFocusIsVisibleOnEveryControl) {
    for (Page page : {Page::Form_Geoid_model_file, Page::Form_Import_Wizard, Page::Form_Reader_2,
                      Page::Form_Reader_3}) {
        Program program;
        QWidget& window = program.Show(page);
        auto* cancel = window.findChild<QWidget*>("Command_Cancel");
        QWidget* other = window.findChild<QWidget*>("Command_Back");
        if (other == nullptr) other = window.findChild<QWidget*>("Command_Change_file");
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!control->isEnabled() || !control->isVisible() ||
                (control->focusPolicy() & Qt::TabFocus) == 0 || control->objectName().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(control->objectName().toStdString());
            control->setFocus(Qt::TabFocusReason);
            const QImage focused = control->grab().toImage();
            (control == cancel ? other : cancel)->setFocus(Qt::TabFocusReason);
            EXPECT_FALSE(control->hasFocus());
            EXPECT_NE(focused, control->grab().toImage()) << "the focus cannot be seen";
        }
    }
}

// The results window: Ok has the focus; Enter closes it with Ok, Escape as a dialog does.
TEST(Keyboard, TheResultsWindowTakesEnterAndEscape) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Program program;
        Form_Results& results = program.app.Results();
        program.WatchButtons(results);
        std::string focus;
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &results || !results.isActiveWindow()) return;
            typist.stop();
            focus = FocusName();
            QTest::keyClick(QApplication::focusWidget(), key);
        });
        typist.start(5);
        QTimer::singleShot(2000, &results, &QDialog::reject);  // never left open
        program.app.Ui().ShowResults("/data/NL.UDM", 4, 2, 2, "mm");
        EXPECT_EQ(focus, "Command_OK");
        EXPECT_EQ(results.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(program.pressed, key == Qt::Key_Return ? std::vector<std::string>{"Command_OK"}
                                                         : std::vector<std::string>{});
    }
}

// The focus after each Tab from `start`, once round the window.
std::vector<std::string> TabRound(QWidget& window, const char* start = "Command_Change_file") {
    window.findChild<QWidget*>(start)->setFocus(Qt::TabFocusReason);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names.push_back(FocusName());
        if (names.back() == start) break;
    }
    return names;
}

// "Grid" chosen as a user does at the keyboard: Down from "Geographic".
void ChooseGridByKeys(QWidget& window) {
    auto* geographic = window.findChild<QRadioButton*>("Option_Coordinate_type_0");
    geographic->setFocus(Qt::TabFocusReason);
    QTest::keyClick(geographic, Qt::Key_Down);
}

TEST(Keyboard, TabWalksTheMainWindowInReadingOrder) {
    // Geographic co-ordinates in decimal degrees lock the linear units; grid
    // co-ordinates lock the angular units. Each group of options is entered
    // at its chosen option, whether the program or the user chose it (the
    // window opens with the second instrument type chosen).
    const struct {
        bool grid;
        std::vector<std::string> order;
    } cases[] = {
        {false,
         {"Combo_Ellipsoid", "Combo_Filter", "Option_Coordinate_type_0", "Option_Local_Side",
          "Option_Angular_units_0", "Text_Spacing_0", "Text_Spacing_1", "Option_HemisphereN",
          "Check_Point_code", "Text_Code_filter", "Option_InstrumentType_1", "Combo_Interpolation",
          "Command_Read_File", "Command_Cancel", "uxFile", "Command_Change_file"}},
        {true,
         {"Combo_Filter", "Option_Coordinate_type_1", "Option_Linear_Units_0", "Text_Spacing_0",
          "Text_Spacing_1", "Option_HemisphereN", "Check_Point_code", "Text_Code_filter",
          "Option_InstrumentType_1", "Combo_Interpolation", "Command_Read_File", "Command_Cancel",
          "uxFile", "Command_Change_file"}},
    };
    for (const auto& c : cases) {
        Program program;
        QWidget& window = program.Show(Page::Form_Geoid_model_file);
        if (c.grid) ChooseGridByKeys(window);
        EXPECT_EQ(TabRound(window), c.order) << (c.grid ? "grid" : "geographic");
    }
}

// The third page from the file's name down: the preview (one stop), then
// the buttons.
TEST(Keyboard, TabWalksTheThirdPageInReadingOrder) {
    Program program;
    QWidget& window = program.Show(Page::Form_Reader_3);
    EXPECT_EQ(TabRound(window, "uxFile"),
              (std::vector<std::string>{"Grid_Preview", "Command_Back", "Command_Next",
                                        "Command_Cancel", "uxFile"}));
}

// Step 3 as the second page's "Next >" opens it, with the keyboard given to it.
QWidget& ShowThirdPage(Program& program) {
    program.app.Context().state.sDelimiter = ";";
    program.app.Context().state.iStartLine = 1;
    program.app.Reader3().EnterFromWizard();
    return program.Show(Page::Form_Reader_3);
}

// "Next >" without roles: the warnings, answered with Enter, leave the focus
// on "Next >", so the next Enter gives them again and never ends the program.
TEST(Keyboard, EnterAfterAWarningPressesNextAgain) {
    Program program;
    QWidget& window = ShowThirdPage(program);
    program.WatchButtons(window);
    for (int press = 1; press <= 2; ++press) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(window.focusWidget(), nullptr);
        EXPECT_EQ(window.focusWidget()->objectName().toStdString(), "Command_Next")
            << "after press " << press;
    }
    EXPECT_EQ(program.pressed, (std::vector<std::string>{"Command_Next", "Command_Next"}));
    EXPECT_EQ(program.quits, 0);
    EXPECT_TRUE(window.isVisible());
}

// Tab into the preview lands on the file's first cell; the Menu key on the
// row numbers says why no menu opens; Escape in the preview ends nothing.
TEST(Keyboard, ThePreviewEntersOnTheFileAndNeverEndsTheProgramOnEscape) {
    Program program;
    QWidget& window = ShowThirdPage(program);
    program.WatchButtons(window);
    auto* grid = window.findChild<PreviewTable*>("Grid_Preview");
    window.findChild<QWidget*>("uxFile")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "Grid_Preview");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);

    grid->setCurrentCell(1, 0);
    // What the Menu key sends: a keyboard context menu at the current cell.
    const QPoint at = grid->visualRect(grid->currentIndex()).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &menuKey);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text().toStdString(),
              "The row numbers have no value to choose: move to a column of the file with the "
              "arrow keys");
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(program.pressed, std::vector<std::string>{});
    EXPECT_EQ(program.quits, 0);
    EXPECT_TRUE(window.isVisible());
}

struct MnemonicCase {
    Page page;
    char letter;
    const char* focus;    // the control that has the focus after Alt+letter; nullptr:
                          // the page has gone
    const char* pressed;  // the button pressed; nullptr: none
};

void PrintTo(const MnemonicCase& c, std::ostream* out) {
    *out << "page " << static_cast<int>(c.page) << ", Alt+" << c.letter;
}

class Mnemonics : public ::testing::TestWithParam<MnemonicCase> {};

// Alt and a letter reach a control of the window; the captions stay as they are.
TEST_P(Mnemonics, ReachTheirControl) {
    const MnemonicCase& c = GetParam();
    Program program;
    QWidget& window = program.Show(c.page);
    program.WatchButtons(window);
    // Not on the control already: the focus must move.
    window.findChild<QWidget*>("Command_Cancel")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (c.letter - 'A')),
                    Qt::AltModifier);
    if (c.focus != nullptr) {
        ASSERT_NE(window.focusWidget(), nullptr);
        EXPECT_EQ(window.focusWidget()->objectName().toStdString(), c.focus);
    }
    std::vector<std::string> expected;
    if (c.pressed != nullptr) expected.emplace_back(c.pressed);
    EXPECT_EQ(program.pressed, expected);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(button->text().contains('&')) << button->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Mnemonics,
    ::testing::Values(
        MnemonicCase{Page::Form_Geoid_model_file, 'G', "uxFile", nullptr},
        MnemonicCase{Page::Form_Geoid_model_file, 'E', "Combo_Ellipsoid", nullptr},
        MnemonicCase{Page::Form_Geoid_model_file, 'A', "Option_Angular_units_0", nullptr},
        MnemonicCase{Page::Form_Geoid_model_file, 'S', "Text_Spacing_0", nullptr},
        MnemonicCase{Page::Form_Geoid_model_file, 'T', "Option_InstrumentType_1", nullptr},
        MnemonicCase{Page::Form_Geoid_model_file, 'I', "Combo_Interpolation", nullptr},
        MnemonicCase{Page::Form_Import_Wizard, 'B', nullptr, "Command_Back"},
        MnemonicCase{Page::Form_Reader_2, 'S', "Combo_import_line", nullptr},
        MnemonicCase{Page::Form_Reader_2, 'D', "Option_Delimiter_0", nullptr},
        MnemonicCase{Page::Form_Reader_2, 'W', "Text_Columns", nullptr},
        MnemonicCase{Page::Form_Reader_3, 'P', "Grid_Preview", nullptr},
        MnemonicCase{Page::Form_Reader_3, 'N', "Command_Next", "Command_Next"}));

struct ArrowCase {
    bool grid;           // grid co-ordinates chosen first: the linear units open
    const char* option;  // the option that has the focus, chosen
    Qt::Key key;
    const char* next;  // the option the key moves to and chooses
};

void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << c.option << " key 0x" << std::hex << c.key;
}

// The chosen options of every group but `group`.
std::vector<std::string> CheckedOutside(const QWidget& window, const QButtonGroup* group) {
    std::vector<std::string> names;
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (option->isChecked() && option->group() != group) {
            names.push_back(option->objectName().toStdString());
        }
    }
    return names;
}

class ArrowKeys : public ::testing::TestWithParam<ArrowCase> {};

// The options of every other group stay as they were.
TEST_P(ArrowKeys, StayInsideTheGroupOfOptions) {
    const ArrowCase& c = GetParam();
    Program program;
    QWidget& window = program.Show(Page::Form_Geoid_model_file);
    if (c.grid) ChooseGridByKeys(window);
    auto* start = window.findChild<QRadioButton*>(c.option);
    start->click();
    start->setFocus(Qt::TabFocusReason);
    const std::vector<std::string> checkedBefore = CheckedOutside(window, start->group());
    QTest::keyClick(start, c.key);
    EXPECT_EQ(FocusName(), c.next);
    EXPECT_TRUE(window.findChild<QRadioButton*>(c.next)->isChecked());
    EXPECT_EQ(CheckedOutside(window, start->group()), checkedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ArrowKeys,
    ::testing::Values(
        ArrowCase{false, "Option_Coordinate_type_0", Qt::Key_Down, "Option_Coordinate_type_1"},
        ArrowCase{true, "Option_Coordinate_type_1", Qt::Key_Down, "Option_Coordinate_type_1"},
        ArrowCase{false, "Option_Coordinate_type_0", Qt::Key_Right, "Option_Coordinate_type_0"},
        ArrowCase{true, "Option_Linear_Units_0", Qt::Key_Down, "Option_Linear_Units_1"},
        ArrowCase{true, "Option_Linear_Units_0", Qt::Key_Right, "Option_Linear_Units_0"},
        ArrowCase{false, "Option_Angular_units_0", Qt::Key_Left, "Option_Angular_units_0"},
        ArrowCase{false, "Option_Angular_units_3", Qt::Key_Up, "Option_Angular_units_2"},
        ArrowCase{false, "Option_HemisphereN", Qt::Key_Right, "Option_HemisphereS"},
        ArrowCase{false, "Option_HemisphereN", Qt::Key_Down, "Option_HemisphereN"},
        ArrowCase{false, "Option_InstrumentType_0", Qt::Key_Right, "Option_InstrumentType_1"},
        ArrowCase{false, "Option_InstrumentType_1", Qt::Key_Up, "Option_InstrumentType_1"}));

// Within a pixel: halving an odd size.
void ExpectCentredOn(const QWidget& window, QPoint centre) {
    QPoint offset = window.geometry().center() - centre;
    EXPECT_LE(offset.manhattanLength(), 2)
        << window.objectName().toStdString() << " is off by " << offset.x() << ", " << offset.y();
}

TEST(Placement, TheFirstPageOpensMidScreenAndEachNextOneOverThePageItReplaces) {
    Program program;
    QWidget& main = program.Show(Page::Form_Geoid_model_file);
    ExpectCentredOn(main, main.screen()->availableGeometry().center());

    program.app.Ui().HidePage(Page::Form_Geoid_model_file);
    QWidget& welcome = program.Show(Page::Form_Import_Wizard);
    ExpectCentredOn(welcome, main.geometry().center());

    welcome.move(welcome.pos() + QPoint(-40, 30));  // moved by the user
    QPoint moved = welcome.geometry().center();
    QTest::mouseClick(welcome.findChild<QPushButton*>("Command_Next"), Qt::LeftButton);
    ExpectCentredOn(*program.app.Ui().Window(Page::Form_Reader_2), moved);
}

}  // namespace
}  // namespace brivane
