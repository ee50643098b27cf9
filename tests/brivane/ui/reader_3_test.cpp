// The wizard's third page and the results window, driven as a user drives
// them: the preview, the right-click role menus, the progress display, a stop
// with "< Back" or "Cancel" during a read, the national sources' first
// showing; the other pages are plain stand-ins.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>

#include "catalogues.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"
#include "numbers.hpp"
#include "preview_table.hpp"
#include "role_menu_click.hpp"
#include "source_table.hpp"
#include "temp_folder.hpp"
#include "text_lines.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::TempFolder;

// The only cell of an unsplit preview is this wide: 6650 twips at 15 twips a pixel, cut to a whole
// number, gives 443 pixels.
constexpr int kNoPreviewPixels = 6650 / kTwipsPerPixel;

// The third page with a fresh context; plain widgets stand in for the others.
class ThirdPage {
  public:
    // The body runs once all members exist, so ui receives addresses of widgets that are already
    // built. Leaving the program becomes a count in quits, so a test goes on after "Cancel" and
    // can check that it happened once. The lambda holds this object's address, so the fixture must
    // stay where it was built.
    ThirdPage() {
        ui.Register(Page::Form_Geoid_model_file, &mainWindow);
        ui.Register(Page::Form_Import_Wizard, &welcome);
        ui.Register(Page::Form_Reader_2, &secondPage);
        ui.quit = [this] { ++quits; };
    }

    // What the main window and the second page leave for a generic table:
    // decimal degrees, ";" as delimiter, from line 1.
    void GenericTable(const std::string& text) {
        // The spacing must agree with the steps in the text: 0.1 degrees of longitude and 0.05 of
        // latitude fit both kSmallTable and LongGridTable. It is kept in radians although the
        // angular unit set at the end is decimal degrees. Roles and ellipsoid are not set here; a
        // test that goes on to read adds them with AssignTableRoles and ChooseWgs84.
        folder.Write("model.txt", text);
        SharedState& state = context.state;
        state.sInputFile = folder.File("model.txt");
        state.iCoordinateType = kGeographical;
        state.dSpacingX = DegreesToRadians(0.1);
        state.dSpacingY = DegreesToRadians(0.05);
        state.sDelimiter = ";";
        state.iConsecutiveAsOne = true;
        state.iStartLine = 1;
        context.settings.iAngularUnits = kAngularDecimalDegrees;
    }

    template <typename T>
    T* Named(const char* name) {
        // Looks the widget up by its Qt object name and type. A miss is recorded under that name,
        // and the null pointer is still returned, so a failure message with a name explains
        // whatever follows it.
        T* child = page.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    PreviewTable* Grid() { return Named<PreviewTable>("Grid_Preview"); }
    QString Text(const char* label) { return Named<QLabel>(label)->text(); }

    // Returns the object name of the menu that opened, or an empty string when none did, so one
    // call both chooses an item and tells which menu offered it.
    QString RightClick(int column, const char* item) {
        return RightClickColumn(page, *Grid(), column, item);
    }

    TempFolder folder;
    BrivaneContext context;
    QtUserInterface ui;
    QWidget mainWindow, welcome, secondPage;
    Form_Reader_3 page{context, ui};
    int quits = 0;
};

// Four corners of a 2 x 2 grid: longitudes 4.90 and 5.00, latitudes 52.40 and 52.45. Each line has
// four fields: code, longitude, latitude and separation.
const std::string kSmallTable = Lines({"P1;4.90;52.40;42.942", "P2;5.00;52.40;43.120",
                                       "P3;4.90;52.45;43.011", "P4;5.00;52.45;43.200"},
                                      "\r\n");

TEST(Reader3Page, EnteringFromTheWizardShowsTheSplitPreviewAndResetsThePage) {
    ThirdPage t;
    t.GenericTable(kSmallTable);
    t.context.state.iRoleColumn[kRoleX] = 2;  // left from an earlier visit
    t.page.EnterFromWizard();

    EXPECT_TRUE(t.page.isVisible());
    EXPECT_EQ(t.page.windowTitle(), "Brivane: Step 3 of 3");
    EXPECT_EQ(t.Named<QLineEdit>("uxFile")->text(),
              "Preview of file: " + QString::fromStdString(t.context.state.sInputFile));
    EXPECT_EQ(t.Text("Label_info"),
              "Use the right mouse button to assign the correct value to each column");
    PreviewTable* grid = t.Grid();
    // Row 0 holds the role headers and column 0 the row numbers, so four lines of four fields make
    // a 5 x 5 table, and item(4, 4) is the last field of the last line.
    ASSERT_EQ(grid->rowCount(), 5);
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->item(1, 0)->text(), " 1");
    EXPECT_EQ(grid->item(1, 1)->text(), "P1");
    EXPECT_EQ(grid->item(4, 4)->text(), "43.200");
    EXPECT_EQ(t.context.state.iRoleColumn[kRoleX], kNoColumn);
    // The menu captions follow the coordinate type: kGeographical from GenericTable gives
    // longitude and latitude.
    EXPECT_EQ(t.Named<QAction>("Menu_X")->text(), "Longitude");
    EXPECT_EQ(t.Named<QAction>("Menu_Y")->text(), "Latitude");
    EXPECT_TRUE(t.Named<QFrame>("Shape_Progres")->isHidden());
    EXPECT_EQ(t.Text("Label_Progres"), "0 %");
    EXPECT_EQ(t.Named<QGroupBox>("Frame1")->title(), "Status : Reading file");
}

TEST(Reader3Page, ARightClickOpensTheRoleMenuOfTheAngularUnitAndAssignsTheRole) {
    struct Case {
        int angularUnits;
        int column;
        const char* item;
        const char* menu;
        int role;
        const char* header;
    };
    // Columns count from 1 because column 0 holds the row numbers. Decimal degrees must open
    // Menu_Coordinate and sexagesimal units Menu_Coordinate_Sexa, where degrees, minutes and
    // seconds are separate roles.
    const Case cases[] = {
        {kAngularDecimalDegrees, 2, "Menu_X", "Menu_Coordinate", kRoleX, "Longitude"},
        {kAngularDecimalDegrees, 4, "Menu_Z", "Menu_Coordinate", kRoleSeparation, "Separation"},
        {kAngularDecimalDegrees, 1, "Menu_code", "Menu_Coordinate", kRoleCode, "Code"},
        {kAngularSexagesimal, 3, "MenuS_Latitude_Minutes", "Menu_Coordinate_Sexa",
         kRoleLatitudeMinutes, "Lat Minutes"},
        {kAngularSexagesimal, 4, "MenuS_Z", "Menu_Coordinate_Sexa", kRoleSeparation, "Separation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A new page for each case, so that no role or checked item of the case before is left.
        ThirdPage t;
        t.GenericTable(kSmallTable);
        // Comes after GenericTable, which sets decimal degrees and would otherwise undo the case's
        // unit.
        t.context.settings.iAngularUnits = c.angularUnits;
        t.page.EnterFromWizard();

        EXPECT_EQ(t.RightClick(c.column, c.item), c.menu);
        QTableWidgetItem* header = t.Grid()->item(0, c.column);
        EXPECT_EQ(header->text(), c.header);
        EXPECT_TRUE(header->font().bold());
        EXPECT_TRUE(t.Named<QAction>(c.item)->isChecked());
        EXPECT_EQ(t.context.state.iRoleColumn[c.role], c.column);
    }
}

TEST(Reader3Page, ChoosingACheckedItemRemovesItsRoleWhereverItIs) {
    ThirdPage t;
    t.GenericTable(kSmallTable);
    t.page.EnterFromWizard();
    t.RightClick(3, "Menu_Y");
    // Menu_Y is already checked for column 3, so choosing it again from column 1 is a removal:
    // column 3 loses its header and the role goes to no column, not to column 1.
    EXPECT_EQ(t.RightClick(1, "Menu_Y"), "Menu_Coordinate");
    EXPECT_EQ(t.Grid()->item(0, 3)->text(), "");
    EXPECT_FALSE(t.Named<QAction>("Menu_Y")->isChecked());
    EXPECT_EQ(t.context.state.iRoleColumn[kRoleY], kNoColumn);
}

TEST(Reader3Page, ARightClickOnTheRowNumbersOpensNoMenu) {
    ThirdPage t;
    t.GenericTable(kSmallTable);
    t.page.EnterFromWizard();
    EXPECT_EQ(t.RightClick(0, "Menu_X"), "");
    EXPECT_EQ(t.Grid()->item(0, 0)->text(), "");
    EXPECT_EQ(t.context.state.iRoleColumn[kRoleX], kNoColumn);
}

TEST(Reader3Page, TheProgressOfAReadSetsTheBarAndItsCaption) {
    ThirdPage t;
    // A plain show() is enough, since no file is read here; without it isVisible() would be false
    // for the bar too, as a child is visible only inside a shown window.
    t.page.show();
    t.ui.ShowProgressBar();
    auto* bar = t.Named<QFrame>("Shape_Progres");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 0);

    // The widths are cut to whole pixels: 42 * 75.75 = 3181.5 twips, and 3181.5 / 15 = 212.1, so
    // 212; 100 gives 7575 / 15 = 505; 7 gives 530.25 / 15 = 35.35, so 35. The step back from 100
    // to 7 shows that the width is set anew each time and not only grown.
    const struct {
        long percent;
        int barPixels;  // 75.75 twips a percent, 15 twips a pixel
        const char* caption;
    } steps[] = {{42, 212, "42 %"}, {100, 505, "100 %"}, {7, 35, "7 %"}};
    for (const auto& step : steps) {
        EXPECT_TRUE(ShowProgressPercent(t.ui, step.percent));
        EXPECT_EQ(bar->width(), step.barPixels) << step.caption;
        EXPECT_EQ(t.Text("Label_Progres"), step.caption);
    }
    t.ui.SetProgressCaption("100 %");
    EXPECT_EQ(bar->width(), 35) << "the caption alone";
    EXPECT_EQ(t.Text("Label_Progres"), "100 %");
    t.ui.SetStatusCaption("Status: Sorting and Writing File");
    EXPECT_EQ(t.Named<QGroupBox>("Frame1")->title(), "Status: Sorting and Writing File");
}

// A table long enough that its read lets the user interface in many times.
std::string LongTable() {
    // The same point 20000 times: enough for a read that is meant to fail, but not a grid.
    // LongGridTable is the one for reads that may reach the end.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "P;4.90;52.40;42.942\r\n";
    return text;
}

// A grid of 200 rows by 100 columns, long enough that its read lets the user
// interface in many times, that becomes a model when read to its end.
std::string LongGridTable() {
    std::string text;
    char line[64];
    // Gives 200 * 100 = 20000 lines, row by row from the south: latitudes 52.00 to 61.95,
    // longitudes 4.00 to 13.90 within each row, separations 40.000 to 40.990. The steps of 0.05
    // and 0.1 degrees are the spacing GenericTable sets; change them together. The longest line
    // has 22 characters, well inside the buffer.
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 100; ++c) {
            std::snprintf(line, sizeof line, "P;%.2f;%.2f;%.3f\r\n", 4.0 + 0.1 * c,
                          52.0 + 0.05 * r, 40 + 0.01 * c);
            text += line;
        }
    }
    return text;
}

// Acts on the page once a read runs (from inside the read, which waits),
// noting whether "Next >" and the role menus were enabled then.
class ActDuringRead {
  public:
    // A timer of 0 ms fires at every turn of the event loop, so it reaches a running read only
    // when that read lets events in. Build the object before "Next >" is clicked, because the
    // click does not return until the read is over, and keep it alive meanwhile, because the
    // lambda writes to its members.
    ActDuringRead(ThirdPage& t, std::function<void()> action) {
        QObject::connect(&timer_, &QTimer::timeout, &t.page, [this, &t, action] {
            if (!t.context.state.bReadingFile) return;
            // Stopped first, so that the action runs once even if it lets further events in.
            timer_.stop();
            // Noted before the action, which may end the read and enable the buttons again.
            nextEnabled = t.Named<QPushButton>("Command_Next")->isEnabled();
            menusEnabled = t.Named<QMenu>("Menu_Coordinate")->isEnabled() ||
                           t.Named<QMenu>("Menu_Coordinate_Sexa")->isEnabled();
            action();
        });
        timer_.start(0);
    }
    bool Acted() const { return !timer_.isActive(); }

    // True until a read proves otherwise, so a test that expects them disabled also fails when no
    // read ever ran.
    bool nextEnabled = true, menusEnabled = true;

  private:
    QTimer timer_;
};

// The roles of a generic table: longitude, latitude, separation.
void AssignTableRoles(ThirdPage& t) {
    // Only the first element spells out std::pair; it fixes the type of the list for the other
    // two. Call this after the page is entered, since entering clears the roles.
    for (auto [column, item] : {std::pair{2, "Menu_X"}, {3, "Menu_Y"}, {4, "Menu_Z"}}) {
        t.RightClick(column, item);
    }
}

void ChooseWgs84(SharedState& state) {
    // GenericTable leaves the ellipsoids alone, so the list is filled here together with the index
    // that points into it.
    state.tEllipsoids.assign(kEllipsoids.begin(), kEllipsoids.end());
    state.iEllipsoid = 24;  // "WGS 1984", as the main window chooses it
}

// "< Back", "Cancel" and the window's close button: the older model and
// the calculator's configuration stay as they were.
TEST(Reader3Page, BackCancelOrClosingDuringAReadStopsItWithNothingWritten) {
    struct Case {
        const char* how;
        bool secondPageShown;
        int quits;
    };
    const Case cases[] = {
        {"Command_Back", true, 0}, {"Command_Cancel", false, 1}, {"close button", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ThirdPage t;
        // This table would become a model if read to its end, so an older model left unchanged
        // proves that the read was stopped and did not merely fail.
        t.GenericTable(LongGridTable());
        ChooseWgs84(t.context.state);
        t.folder.Write("model.UDM", "older model");
        t.folder.Write("Undix.INI", "older configuration");
        t.page.EnterFromWizard();
        AssignTableRoles(t);
        bool closeRefused = false;
        ActDuringRead act(t, [&] {
            if (std::string(c.how) != "close button") {
                QTest::mouseClick(t.Named<QPushButton>(c.how), Qt::LeftButton);
                return;
            }
            // As the window system sends it when the title bar's button is pressed.
            QCloseEvent close;
            // Sent to the window handle rather than to the page, so it takes the route of a real
            // close through Qt's window layer. An event left unaccepted means that the page
            // refused to close at that moment; the quit counted below shows that the request was
            // still carried out.
            QApplication::sendEvent(t.page.windowHandle(), &close);
            closeRefused = !close.isAccepted();
        });
        // Undix.INI is written to the working folder, so that is moved to the test's own folder,
        // where the older configuration lies.
        testing_support::WorkingFolder here(t.folder.Path());
        // The read runs inside this click: when it returns, the read has stopped and the page has
        // acted on the request, so the checks below need no waiting.
        QTest::mouseClick(t.Named<QPushButton>("Command_Next"), Qt::LeftButton);

        EXPECT_TRUE(act.Acted()) << "the read never ran";
        EXPECT_FALSE(act.nextEnabled);
        EXPECT_FALSE(act.menusEnabled);
        EXPECT_FALSE(t.context.state.bReadingFile);
        EXPECT_FALSE(t.page.isVisible());
        EXPECT_EQ(t.secondPage.isVisible(), c.secondPageShown);
        EXPECT_EQ(t.quits, c.quits);
        EXPECT_EQ(t.folder.Read("model.UDM"), "older model");
        EXPECT_EQ(t.folder.Read("Undix.INI"), "older configuration");
        // A stopped read must also clear away whatever it had begun to write.
        EXPECT_EQ(testing_support::TemporaryFilesIn(t.folder), 0);
        // The button comes back, or a later visit to the page could not start a read.
        EXPECT_TRUE(t.Named<QPushButton>("Command_Next")->isEnabled());
        if (std::string(c.how) == "close button") {
            EXPECT_TRUE(closeRefused) << "the page stays until the read has stopped";
        }
    }
}

TEST(Reader3Page, AFailedReadResetsTheProgressAndTheStatus) {
    ThirdPage t;
    // The last line's latitude is out of range: the read fails near its end.
    t.GenericTable(LongTable() + "P;4.90;200.00;42.942\r\n");
    ChooseWgs84(t.context.state);
    t.page.EnterFromWizard();
    AssignTableRoles(t);
    std::string message, percentShown;
    QTimer answerer;
    // The message box runs its own event loop inside the click on "Next >", so only a timer can
    // answer it. The percentage must be taken while the box is still open: the page puts it back
    // to "0 %" afterwards.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        message = box->text().toStdString();
        percentShown = t.Text("Label_Progres").toStdString();
        box->done(QMessageBox::Ok);
    });
    answerer.start(5);
    testing_support::WorkingFolder here(t.folder.Path());
    QTest::mouseClick(t.Named<QPushButton>("Command_Next"), Qt::LeftButton);

    EXPECT_EQ(message, "ANGULAR VALUES OUTSIDE LIMITS");
    EXPECT_EQ(percentShown, "89 %") << "the message came at the read's end";
    // The page stays open after a failure, with the progress put away, so that the user can
    // correct the choices and try again.
    EXPECT_TRUE(t.page.isVisible());
    EXPECT_FALSE(t.Named<QFrame>("Shape_Progres")->isVisible());
    EXPECT_EQ(t.Text("Label_Progres"), "0 %");
    EXPECT_EQ(t.Named<QGroupBox>("Frame1")->title(), "Status : Ready");
    EXPECT_FALSE(t.folder.Exists("model.UDM"));
}

TEST(Reader3Page, BackWithoutAReadGoesToThePageBefore) {
    struct Case {
        int modelSource;
        Page shown;
    };
    // The model source decides where "Back" leads: the wizard's source came through the second
    // page, while a national source came straight from the main window.
    const Case cases[] = {{kUseImportWizard, Page::Form_Reader_2},
                          {kSwitzerland, Page::Form_Geoid_model_file}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelSource);
        ThirdPage t;
        t.GenericTable(kSmallTable);
        t.context.settings.iModelSource = c.modelSource;
        t.ui.ShowPage(Page::Form_Reader_3);
        QTest::mouseClick(t.Named<QPushButton>("Command_Back"), Qt::LeftButton);
        EXPECT_FALSE(t.page.isVisible());
        EXPECT_TRUE(t.ui.Window(c.shown)->isVisible());
    }
}

TEST(Reader3Page, CancelEndsTheProgram) {
    ThirdPage t;
    t.GenericTable(kSmallTable);
    t.page.EnterFromWizard();
    // Without a read there is nothing to wait for: the page hides and asks to quit within the
    // click.
    QTest::mouseClick(t.Named<QPushButton>("Command_Cancel"), Qt::LeftButton);
    EXPECT_EQ(t.quits, 1);
    EXPECT_FALSE(t.page.isVisible());
}

// Each opening shows the file that will be converted: after "< Back" to the
// main window and another file and source, nothing of the first is left.
TEST(Reader3Page, ANationalSourceShowsItsFileEachTimeThePageOpens) {
    struct Case {
        int modelSource;
        const char* fixture;  // under tests/fixtures
        const char* firstCell;
    };
    // The Norwegian files get a fixed sentence in place of a preview; the others show their first
    // line whole, unsplit, in the one column beside the row numbers.
    const Case cases[] = {
        {kNorway, "norway/model.bin", "No preview available for this file."},
        {kNorway2010, "norway/model.bin", "No preview available for this file."},
        {kCatalunyaGr, "gr/model.gr", "Catalunya geoid model, test extract 4 x 5 (GR layout)"},
        {kSwitzerland, "switzerland/model.txt",
         "CHGeo test model: geoid heights (m), E 480000 N 302000, 1000 m, rows north to south"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ThirdPage t;
        t.context.state.sInputFile = (fs::path(FIXTURES) / c.fixture).string();
        t.context.settings.iModelSource = c.modelSource;
        t.ui.ShowPage(Page::Form_Reader_3);  // as "Read" does

        const QString file =
            "Preview of file: " + QString::fromStdString(t.context.state.sInputFile);
        EXPECT_EQ(t.Named<QLineEdit>("uxFile")->text(), file);
        EXPECT_EQ(t.Text("Label_info"), "Reading Geoid Model... ");
        PreviewTable* grid = t.Grid();
        ASSERT_GE(grid->rowCount(), 2);
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->item(1, 1)->text(), c.firstCell);
        EXPECT_EQ(grid->columnWidth(1), kNoPreviewPixels);

        // Hidden first, so that the next ShowPage is a new opening. The grid pointer is used again
        // below, which relies on the page refilling the same table widget instead of making
        // another.
        t.ui.HidePage(Page::Form_Reader_3);
        t.context.state.sInputFile = t.folder.File("another.txt");
        // The copy has another name, so even the Swiss case, whose text stays the same, shows by
        // the caption that the file was taken anew.
        fs::copy_file(fs::path(FIXTURES) / "switzerland/model.txt", t.context.state.sInputFile);
        t.context.settings.iModelSource = kSwitzerland;
        t.ui.ShowPage(Page::Form_Reader_3);
        EXPECT_EQ(t.Named<QLineEdit>("uxFile")->text(),
                  "Preview of file: " + QString::fromStdString(t.context.state.sInputFile));
        ASSERT_GE(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(1, 1)->text().left(5), "CHGeo");
    }
}

// A file read as the wrong source: the page says what went wrong and what to
// choose, and "Next >" waits for another choice.
TEST(Reader3Page, AFileOfTheWrongSourceIsToldAndNextWaits) {
    struct Case {
        const char* source;  // the caption in the model-source list
        std::string text;
        const char* fault;  // the start of what the page says; nullptr: nothing
    };
    // The first text contains zero bytes, so its length of 18 is given; built from the literal
    // alone, the string would end at the first of them. The second case is the counterpart, a text
    // file that raises no complaint. The raster case is tried only in a build with GDAL.
    const Case cases[] = {
        {"Switzerland", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18),
         "This file is not a text file"},
        {"Switzerland", "CHGeo test model\r\n480000 302000 1000\r\n", nullptr},
#if GEOID_WITH_GDAL
        {"Raster grid", "P1;4.90;52.40;42.942\r\n", "GDAL cannot read this file as a raster grid"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ThirdPage t;
        t.folder.Write("model.txt", c.text);
        t.context.state.sInputFile = t.folder.File("model.txt");
        const auto captions = ModelSourceCaptions();
        // The position of a caption in the list is the number of its source, so the cases can name
        // sources as the user sees them.
        t.context.settings.iModelSource = static_cast<int>(
            std::find(captions.begin(), captions.end(), c.source) - captions.begin());
        t.ui.ShowPage(Page::Form_Reader_3);
        auto* fault = t.Named<QLabel>("Label_Source_Fault");
        EXPECT_EQ(t.Text("Label_info"), "Reading Geoid Model... ");
        // The message and the button go together: a fault is shown exactly when "Next >" is
        // disabled.
        EXPECT_EQ(fault->isVisible(), c.fault != nullptr);
        EXPECT_EQ(t.Named<QPushButton>("Command_Next")->isEnabled(), c.fault == nullptr);
        if (c.fault != nullptr) {
            EXPECT_TRUE(fault->text().startsWith(c.fault)) << fault->text().toStdString();
        }
    }
}

// While the points are sorted and the model written the page handles its
// events: the window answers, and a close or "Cancel" acts at once.
TEST(Reader3Page, ThePageHandlesItsEventsWhileSortingAndWriting) {
    ThirdPage t;
    t.GenericTable(LongGridTable());
    ChooseWgs84(t.context.state);
    t.page.EnterFromWizard();
    AssignTableRoles(t);
    int ticks = 0;
    QTimer watcher;
    // Counts the turns the window's event loop gets while the caption says sorting and writing;
    // turns with the progress at "100 %" are left out. The same timer accepts the results window,
    // which is modal and would otherwise keep the click on "Next >" from returning.
    QObject::connect(&watcher, &QTimer::timeout, &t.page, [&] {
        if (t.Named<QGroupBox>("Frame1")->title() == "Status: Sorting and Writing File" &&
            t.Text("Label_Progres") != "100 %") {
            ++ticks;
        }
        if (auto* results = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            results->accept();
        }
    });
    watcher.start(0);
    testing_support::WorkingFolder here(t.folder.Path());
    QTest::mouseClick(t.Named<QPushButton>("Command_Next"), Qt::LeftButton);
    // The model takes the input file's name and folder: model.txt gives model.UDM beside it.
    EXPECT_TRUE(t.folder.Exists("model.UDM"));
    // One turn comes as the caption is shown; more only while the work runs aside.
    EXPECT_GT(ticks, 2);
}

// The work runs aside: the page's own thread runs on meanwhile (here it lets
// the work end), and what the work throws comes back to the caller.
TEST(Reader3Page, WorkRunsAsideWhileTheWindowThreadRunsOn) {
    ThirdPage t;
    // Atomic because the window's thread sets it while the work's thread reads it.
    std::atomic<bool> released = false;
    // Runs only when the window's thread gets back to its event loop, so the work sees the release
    // only if RunAside keeps that loop turning.
    QTimer::singleShot(0, &t.page, [&] { released = true; });
    bool sawRelease = false;
    t.ui.RunAside([&] {
        // Gives up after 5000 sleeps of at least 1 ms, about five seconds, so a blocked window
        // thread makes the test fail instead of hang.
        for (int i = 0; i < 5000 && !released; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A plain bool is enough, as it is read only after RunAside has returned, when the work is
        // done.
        sawRelease = released;
    });
    EXPECT_TRUE(sawRelease) << "the window's thread waited for the work";
    EXPECT_THROW(t.ui.RunAside([] { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(ResultsWindow, ShowsTheCountsAfterABlankAndWaitsForOk) {
    BrivaneContext context;
    QtUserInterface ui;
    Form_Results results(context, ui);
    std::map<std::string, std::string> shown;
    // Queued before ShowResults, which does not return until the window is closed; the call runs
    // inside the window's own loop, reads the texts and presses OK.
    QTimer::singleShot(0, &results, [&] {
        auto* window = qobject_cast<Form_Results*>(QApplication::activeModalWidget());
        if (window == nullptr) return;
        shown["title"] = window->windowTitle().toStdString();
        shown["uxFile"] = window->findChild<QLineEdit*>("uxFile")->text().toStdString();
        // Takes every label by its object name, so the comparison of whole maps also fails on a
        // label too many, not only on a wrong text.
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            shown[label->objectName().toStdString()] = label->text().toStdString();
        }
        QTest::mouseClick(window->findChild<QPushButton*>("Command_OK"), Qt::LeftButton);
    });
    // The path is only shown, so no such file has to exist. The counts agree with each other: 20
    // rows of 50 columns are 1000 points.
    ui.ShowResults("/data/model.UDM", 1000, 20, 50, "mm");

    // The model is not where Undix.INI is written (the working folder).
    const std::string here = fs::current_path().string();
    const std::map<std::string, std::string> expected = {
        {"Label_Placement", "Model file: /data/model.UDM\nUndix.INI: " + here +
                                "/Undix.INI\nUndix finds the model only beside Undix.INI: "
                                "copy model.UDM into " + here + "."},
        {"title", " Information"},   {"uxFile", "/data/model.UDM"},
        {"Label1_0", "Output File"}, {"Label1_1", "Number of points"},
        {"Label1_2", "Grid Rows"},   {"Label1_3", "Grid Columns"},
        {"Label1_4", "Units"},       {"Label2_1", " 1000"},
        {"Label2_2", " 20"},         {"Label2_3", " 50"},
        {"Label2_4", "mm"},
    };
    // The numbers carry a leading blank while the unit "mm" has none.
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(results.isVisible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(results.findChild<QFrame*>("uxSep_" + QString::number(i)), nullptr) << i;
    }
}

}  // namespace
}  // namespace brivane
