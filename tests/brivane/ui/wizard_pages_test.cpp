// The welcome page and the second page of the wizard, driven by clicks and
// keys: the page flow, the loading of the second page and how each splitting
// setting refreshes its preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "form_import_wizard.hpp"
#include "form_reader_2.hpp"
#include "preview_table.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

// Finds a descendant of `window` by type and object name, at whatever depth it sits. A missing
// name or a wrong type throws instead of returning null, since callers take a reference.
// GoogleTest by default reports the exception as a failure of the running test.
template <typename T>
T& Control(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (control == nullptr) throw std::runtime_error("no control " + name.toStdString());
    return *control;
}

void Click(const QWidget& window, const QString& name) {
    // The click is delivered before mouseClick returns, so callers can check the resulting state
    // on the next line.
    QTest::mouseClick(&Control<QPushButton>(window, name), Qt::LeftButton);
}

// Offscreen, a click lands on an option or a check box only at its indicator.
void ClickIndicator(QAbstractButton& button) {
    // initFrom copies the button's rectangle and state into the option. The style needs them to
    // work out where the indicator is drawn.
    QStyleOptionButton option;
    option.initFrom(&button);
    // The style keeps a separate sub-element for each kind of button; whatever is not a radio
    // button is taken for a check box here.
    QStyle::SubElement indicator = qobject_cast<QRadioButton*>(&button) != nullptr
                                       ? QStyle::SE_RadioButtonIndicator
                                       : QStyle::SE_CheckBoxIndicator;
    // The rectangle is in the button's own coordinates, which is what mouseClick expects for its
    // position.
    QRect area = button.style()->subElementRect(indicator, &option, &button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, area.center());
}

// Options count from 0: tab, semicolon, comma, space, the character in Text_Delimiter, and the
// widths in Text_Columns.
void ChooseOption(const QWidget& window, int option) {
    ClickIndicator(Control<QRadioButton>(window, QString("Option_Delimiter_%1").arg(option)));
}

void SaveScreenshot(QWidget& window) {
    // mkpath creates missing parent folders and also succeeds when the folder already exists, so
    // the tests can run in any order. The file takes the window's object name, which keeps the
    // pages' pictures apart.
    QDir().mkpath(SCREENSHOTS);
    window.grab().save(QString(SCREENSHOTS) + "/" + window.objectName() + ".png");
}

// The pages a window leads to, as plain windows that only show and hide.
struct Pages {
    // `context` and `ui` come first because the forms in the derived structs take references to
    // them. As base members they are built before those forms and destroyed after them.
    BrivaneContext context;
    QtUserInterface ui;
    QWidget mainWindow;
    QWidget thirdPage;
    int quits = 0;

    Pages() {
        ui.Register(Page::Form_Geoid_model_file, &mainWindow);
        ui.Register(Page::Form_Reader_3, &thirdPage);
        // Counting replaces really quitting, so a click on Cancel can be checked while the test
        // program goes on. The lambda holds `this`, which stays valid because the QWidget members
        // make the struct impossible to copy or move.
        ui.quit = [this] { ++quits; };
    }
};

// ---------------------------------------------------------------- welcome page

struct WelcomePage : Pages {
    QWidget secondPage;
    Form_Import_Wizard welcome{context, ui};

    // The second page is a bare widget here, so these tests see only whether it is shown and load
    // no file.
    WelcomePage() { ui.Register(Page::Form_Reader_2, &secondPage); }
};

TEST(WelcomePageTest, ShowsItsTextsInTheFrameBesideThePicture) {
    WelcomePage pages;
    QWidget& welcome = pages.welcome;
    EXPECT_EQ(welcome.windowTitle(), "Brivane");
    const std::vector<QString> texts = {
        "Welcome to the Brivane Wizard",
        "This wizard allows a geoid model to be read from a delimited text file and transform it "
        "into a format to be used with the Corvath program.",
        "The geoid model file can have any number of columns and be delimited by any character "
        "but must contain the following information:",
        "Latitude, Longitude, Geoid-Ellipsoid separation",
        "or",
        "Grid Easting, Grid Northing, Geoid-Ellipsoid separation",
        "To continue, click the Next button.",
    };
    const QWidget& frame = Control<QWidget>(welcome, "Frame1");
    // The labels count from 1 and the list from 0: texts[0] belongs to Label1 and texts[6] to
    // Label7. They are looked up inside Frame1, so a label placed elsewhere in the window fails
    // the test.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(Control<QLabel>(frame, QString("Label%1").arg(i + 1)).text(), texts[i]);
    }
    EXPECT_FALSE(Control<QLabel>(welcome, "Image2").pixmap().isNull());
    EXPECT_EQ(Control<QPushButton>(welcome, "Command_Back").text(), "< Back");
    EXPECT_EQ(Control<QPushButton>(welcome, "Command_Next").text(), "Next >");
    EXPECT_EQ(Control<QPushButton>(welcome, "Command_Cancel").text(), "Cancel");
    welcome.show();
    SaveScreenshot(welcome);
}

TEST(WelcomePageTest, ButtonsLeadOnBackOrOut) {
    struct Case {
        const char* button;
        bool secondShown;
        bool mainShown;
        int quits;
    };
    const Case cases[] = {
        {"Command_Next", true, false, 0},
        {"Command_Back", false, true, 0},
        {"Command_Cancel", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets fresh pages, because a click hides the welcome page and the quit count
        // must start from 0.
        WelcomePage pages;
        pages.welcome.show();
        Click(pages.welcome, c.button);
        EXPECT_FALSE(pages.welcome.isVisible());
        EXPECT_EQ(pages.secondPage.isVisible(), c.secondShown);
        EXPECT_EQ(pages.mainWindow.isVisible(), c.mainShown);
        EXPECT_EQ(pages.quits, c.quits);
    }
}

// ----------------------------------------------------------------- second page

// A tab-separated model with a doubled tab after the latitude: "41.25", "",
// "-3.5", "51.1" for line 1.
std::string Latitude(int line) {
    return QString::number(41 + line * 0.25).toStdString();
}

std::string ModelFile() {
    std::string text;
    for (int line = 1; line <= 10; ++line) {
        text +=
            Latitude(line) + "\t\t-3.5\t" + QString::number(51 + line * 0.1).toStdString() + "\r\n";
    }
    return text;
}

// One line holding every delimiter: 2 fields by tab, 3 by ";", 4 by ",", 5 by
// " " and 6 by "|".
constexpr const char* kMixedLine = "a b c d e,f,g,h;i;j\tk|l|m|n|o|p";

// The real second page over a file written for the test, already loaded and shown once the
// constructor returns. The real welcome page is there too, so that Back and Next can be followed
// both ways.
struct SecondPage : Pages {
    TempFolder folder;
    Form_Import_Wizard welcome{context, ui};
    Form_Reader_2 page{context, ui};
    // A reference into `page`, so it must be declared after it: members are initialized in the
    // order of their declaration.
    PreviewTable& grid = Control<PreviewTable>(page, "Grid_Preview");

    explicit SecondPage(const std::string& fileText) {
        // The file and its path in the shared state must be in place before ShowPage, since
        // showing the page loads the preview from them.
        folder.Write("model.txt", fileText);
        context.state.sInputFile = folder.File("model.txt");
        ui.ShowPage(Page::Form_Reader_2);
    }

    // File data starts at row 1 and column 1; column 0 holds the row numbers. A cell without an
    // item reads as empty text, so a check for "" needs a column count beside it to prove that the
    // column exists.
    QString Cell(int row, int column) const {
        const QTableWidgetItem* item = grid.item(row, column);
        return item == nullptr ? QString() : item->text();
    }
    // Focus events need the page to be the active window.
    void Activate() {
        page.activateWindow();
        // A failed ASSERT leaves only this method; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
};

// What a freshly loaded page shows and sets.
void ExpectLoaded(SecondPage& pages) {
    // Used for the first load and again after Back and Next, so it must hold whatever was set on
    // the page before.
    const QWidget& page = pages.page;
    const SharedState& state = pages.context.state;
    EXPECT_TRUE(Control<QRadioButton>(page, "Option_Delimiter_0").isChecked());
    EXPECT_TRUE(Control<QCheckBox>(page, "Check_Delimiter").isChecked());
    EXPECT_FALSE(Control<QPushButton>(page, "cmdRefresh").isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(page, "Text_Columns").text().isEmpty());
    const QComboBox& combo = Control<QComboBox>(page, "Combo_import_line");
    // The box shows "1" although no entry is selected: the list's own first entry is " 1", with a
    // leading space. The start line in the state is likewise 0 until the user chooses one.
    EXPECT_EQ(combo.currentText(), "1");
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(state.sDelimiter, "\t");
    EXPECT_TRUE(state.iConsecutiveAsOne);
    EXPECT_EQ(state.iStartLine, 0);
    // Lines 1 to 10 of the file, three fields each.
    EXPECT_EQ(pages.grid.rowCount(), 11);
    // One column of row numbers plus three fields, because the doubled tab counts as a single
    // delimiter by default.
    EXPECT_EQ(pages.grid.columnCount(), 4);
    EXPECT_EQ(pages.Cell(1, 1).toStdString(), Latitude(1));
}

TEST(SecondPageTest, LoadsWithTheTabAndShowsTheFileSplit) {
    SecondPage pages(ModelFile());
    QWidget& page = pages.page;
    EXPECT_EQ(page.windowTitle(), "Brivane: Step 2 of 3");
    EXPECT_EQ(Control<QLineEdit>(page, "uxFile").text(),
              "Preview of file: " + QString::fromStdString(pages.folder.File("model.txt")));
    ExpectLoaded(pages);
    const QComboBox& combo = Control<QComboBox>(page, "Combo_import_line");
    ASSERT_EQ(combo.count(), 50);
    EXPECT_EQ(combo.itemText(0), " 1");
    EXPECT_EQ(combo.itemText(49), " 50");
    EXPECT_EQ(pages.Cell(1, 0), " 1");
    EXPECT_EQ(pages.Cell(10, 3), "52");
    EXPECT_EQ(Control<QLabel>(page, "Label_import_line").text(), "Start import at line:");
    // The title is read as a Qt property, so the test need not know the frame's concrete class.
    EXPECT_EQ(Control<QWidget>(page, "Frame_Delimiter_character").property("title").toString(),
              "Delimiter character");
    EXPECT_EQ(Control<QLabel>(page, "Label_Delimiter_info").text(),
              "Define the character that delimits the data columns");
    EXPECT_EQ(Control<QLineEdit>(page, "Text_Columns").toolTip(),
              "Introduce the width of the columns separated by commas and press \"Intro\" Eg. "
              "4,3,2 are 3 columns with 4, 3 and 2 chars");
    EXPECT_EQ(Control<QPushButton>(page, "cmdRefresh").toolTip(), "Refresh preview of file");
    SaveScreenshot(page);
}

TEST(SecondPageTest, EachDelimiterOptionRefreshesThePreview) {
    struct Case {
        int option;
        const char* textBox;  // typed into before the option is chosen
        const char* typed;
        std::string delimiter;
        int columns;  // the row numbers and one per field
        bool refreshEnabled;
    };
    // The tab comes last because it is already chosen on loading, and only a change of option
    // shows that it refreshes. Coming after the widths, it also proves that the refresh button is
    // disabled again. Eight widths of 1 give eight fields and, with the row numbers, 9 columns.
    const Case cases[] = {
        {1, nullptr, "", ";", 4, false},
        {2, nullptr, "", ",", 5, false},
        {3, nullptr, "", " ", 6, false},
        {4, "Text_Delimiter", "|", "|", 7, false},
        {5, "Text_Columns", "1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1", 9, true},
        {0, nullptr, "", "\t", 3, false},
    };
    // One page serves all the cases, so each starts from the settings the case before it left.
    SecondPage pages(kMixedLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        if (c.textBox != nullptr)
            QTest::keyClicks(&Control<QLineEdit>(pages.page, c.textBox), c.typed);
        ChooseOption(pages.page, c.option);
        EXPECT_EQ(pages.context.state.sDelimiter, c.delimiter);
        EXPECT_EQ(pages.grid.columnCount(), c.columns);
        EXPECT_EQ(Control<QPushButton>(pages.page, "cmdRefresh").isEnabled(), c.refreshEnabled);
    }
}

TEST(SecondPageTest, AnEmptyOtherOrColumnsKeepsThePreview) {
    for (int option : {4, 5}) {
        SCOPED_TRACE(option);
        // Nothing is typed into either text box, so the delimiter becomes empty while the grid
        // keeps its 3 columns: the row numbers and the two fields split by the tab.
        SecondPage pages(kMixedLine);
        ChooseOption(pages.page, option);
        EXPECT_EQ(pages.context.state.sDelimiter, "");
        EXPECT_EQ(pages.grid.columnCount(), 3);  // still split by the tab
    }
}

TEST(SecondPageTest, ColumnWidthsTakeEffectOnEnterAndOnRefresh) {
    SecondPage pages(kMixedLine);
    // Without an active window the click below would bring the box no focus event.
    pages.Activate();
    QLineEdit& widths = Control<QLineEdit>(pages.page, "Text_Columns");
    QPushButton& refresh = Control<QPushButton>(pages.page, "cmdRefresh");
    QTest::mouseClick(&widths, Qt::LeftButton);
    EXPECT_TRUE(Control<QRadioButton>(pages.page, "Option_Delimiter_5").isChecked());
    EXPECT_TRUE(refresh.isEnabled());
    EXPECT_EQ(pages.grid.columnCount(), 3);
    QTest::keyClicks(&widths, "4,3,2");
    EXPECT_EQ(pages.grid.columnCount(), 3);  // typing alone does not refresh
    QTest::keyClick(&widths, Qt::Key_Return);
    EXPECT_EQ(pages.context.state.sDelimiter, "4,3,2");
    EXPECT_EQ(pages.grid.columnCount(), 4);
    // The first width is 4, so the field is the line's first four characters, with the trailing
    // space kept.
    EXPECT_EQ(pages.Cell(1, 1), "a b ");
    // Typed at the end of the text already there, this makes "4,3,2,1": four fields and 5 columns,
    // but only once the refresh button is clicked.
    QTest::keyClicks(&widths, ",1");
    QTest::mouseClick(&refresh, Qt::LeftButton);
    EXPECT_EQ(pages.context.state.sDelimiter, "4,3,2,1");
    EXPECT_EQ(pages.grid.columnCount(), 5);
    ChooseOption(pages.page, 0);
    EXPECT_FALSE(refresh.isEnabled());
}

TEST(SecondPageTest, ConsecutiveDelimitersCountAsOneOnlyWhileTicked) {
    SecondPage pages(ModelFile());
    QCheckBox& consecutive = Control<QCheckBox>(pages.page, "Check_Delimiter");
    ClickIndicator(consecutive);
    EXPECT_FALSE(pages.context.state.iConsecutiveAsOne);
    EXPECT_EQ(pages.grid.columnCount(), 5);  // the doubled tab gives an empty field
    EXPECT_EQ(pages.Cell(1, 2), "");
    ClickIndicator(consecutive);
    EXPECT_TRUE(pages.context.state.iConsecutiveAsOne);
    EXPECT_EQ(pages.grid.columnCount(), 4);
}

TEST(SecondPageTest, ChoosingTheThirdLineStartsThePreviewThere) {
    SecondPage pages(ModelFile());
    QComboBox& combo = Control<QComboBox>(pages.page, "Combo_import_line");
    for (int step = 0; step < 3; ++step) QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), " 3");
    EXPECT_EQ(pages.context.state.iStartLine, 3);
    EXPECT_EQ(pages.grid.rowCount(), 9);  // file lines 3 to 10
    EXPECT_EQ(pages.Cell(1, 0), " 1");
    EXPECT_EQ(pages.Cell(1, 1).toStdString(), Latitude(3));
}

// Typed into the start line box and confirmed with Enter: a number of the list
// chooses that line, anything else is refused; no entry is ever added.
TEST(SecondPageTest, ATypedStartLineChoosesALineOfTheList) {
    struct Case {
        const char* typed;
        int startLine;  // after Enter
        const char* shown;
    };
    const Case cases[] = {{"2", 2, " 2"}, {" 7 ", 7, " 7"}, {"51", 1, " 1"},
                          {"0", 1, " 1"}, {"x", 1, " 1"},   {"-3", 1, " 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SecondPage pages(ModelFile());
        QComboBox& combo = Control<QComboBox>(pages.page, "Combo_import_line");
        QTest::keyClick(&combo, Qt::Key_Down);  // line 1 chosen
        // Selecting everything makes the typed text replace the shown " 1" instead of being added
        // to it.
        combo.lineEdit()->selectAll();
        QTest::keyClicks(combo.lineEdit(), c.typed);
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        // An editable QComboBox by default adds the typed text as a new entry on Enter, so the
        // count proves that this does not happen here.
        EXPECT_EQ(combo.count(), 50);
        EXPECT_EQ(pages.context.state.iStartLine, c.startLine);
        EXPECT_EQ(combo.currentText(), c.shown);
        EXPECT_EQ(pages.Cell(1, 1).toStdString(), Latitude(c.startLine));
    }
}

TEST(SecondPageTest, BackAndNextAgainStartFromTheDefaults) {
    SecondPage pages(ModelFile());
    // The widths, the option, the tick and the start line are all moved off their defaults first,
    // so that the last check can tell a reset from a page left as it was.
    QTest::keyClicks(&Control<QLineEdit>(pages.page, "Text_Columns"), "5,1,5");
    ChooseOption(pages.page, 5);
    ClickIndicator(Control<QCheckBox>(pages.page, "Check_Delimiter"));
    QTest::keyClick(&Control<QComboBox>(pages.page, "Combo_import_line"), Qt::Key_Down);
    QTest::keyClick(&Control<QComboBox>(pages.page, "Combo_import_line"), Qt::Key_Down);
    ASSERT_EQ(pages.context.state.iStartLine, 2);
    Click(pages.page, "Command_Back");
    EXPECT_FALSE(pages.page.isVisible());
    EXPECT_TRUE(pages.welcome.isVisible());
    Click(pages.welcome, "Command_Next");
    EXPECT_TRUE(pages.page.isVisible());
    ExpectLoaded(pages);
}

TEST(SecondPageTest, NextLeadsToTheThirdPageAndCancelEnds) {
    struct Case {
        const char* button;
        bool thirdShown;
        int quits;
    };
    const Case cases[] = {{"Command_Next", true, 0}, {"Command_Cancel", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SecondPage pages(ModelFile());
        Click(pages.page, c.button);
        EXPECT_FALSE(pages.page.isVisible());
        EXPECT_EQ(pages.thirdPage.isVisible(), c.thirdShown);
        EXPECT_EQ(pages.quits, c.quits);
    }
}

// A blank line, last or between, neither takes the columns away nor makes
// fewer of them: the lines that hold text count them, so that a table the
// command line converts can be assigned its roles here too.
TEST(SecondPageTest, BlankLinesKeepTheColumnsOfTheLinesWithText) {
    // The endings are, in order, a plain line end, an empty last line, a last line of spaces only,
    // and an empty line followed by a third line with text.
    for (const char* ending : {"\r\n", "\r\n\r\n", "\r\n   \r\n", "\r\n\r\nP3;4.9;52.5;43.1\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(ending)));
        SecondPage pages("P1;4.9;52.4;42.9\r\nP2;5.0;52.4;43.0" + std::string(ending));
        ChooseOption(pages.page, 1);  // "Semi-colon"
        // Four fields and the row numbers; a blank line counted as one field must not lower this.
        EXPECT_EQ(pages.grid.columnCount(), 5);
        EXPECT_EQ(pages.Cell(2, 4), "43.0");
        EXPECT_TRUE(Control<QPushButton>(pages.page, "Command_Next").isEnabled());
    }
}

// A binary file read as a table: the page says so and what to choose, and
// "Next >" waits; a text file leaves no such word.
TEST(SecondPageTest, ABinaryFileIsToldAndNextWaits) {
    const struct {
        // The length is given because the text holds zero bytes: built from the literal alone, the
        // string would end at the first of them, after three characters. The second case shows
        // that a tab and a form feed do not make a file binary.
        std::string text;
        bool binary;
    } cases[] = {{std::string("II*\0\x10\0\0\0\x01\x02\r\n\x03\x04\0\0", 16), true},
                 {"P1;4.9;52.4;42.9\tx\f\r\n", false}};
    for (const auto& c : cases) {
        SecondPage pages(c.text);
        const QLabel& fault = Control<QLabel>(pages.page, "Label_Source_Fault");
        // isVisible is true only when the window around the label is shown too, which the
        // SecondPage constructor has seen to.
        EXPECT_EQ(fault.isVisible(), c.binary);
        EXPECT_EQ(Control<QPushButton>(pages.page, "Command_Next").isEnabled(), !c.binary);
        if (c.binary) {
            EXPECT_EQ(fault.text().toStdString(),
                      "This file is not a text file: choose the source that reads it in the "
                      "\"Filter\" list of the main window, or another file.");
        }
    }
}

}  // namespace
}  // namespace brivane
