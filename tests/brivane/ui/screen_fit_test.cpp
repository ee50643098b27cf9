// Every window fits the screen it opens on, at every scale the screen is run
// at (the test suite runs again with QT_SCALE_FACTOR 1.5 and 2): no part of
// it off the screen, its contents scrolled when the screen is smaller, and
// the third page's preview taking the room a larger window gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <string>

#include "brivane_app.hpp"
#include "form_geoid_model_file.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"
#include "preview_table.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

void ExpectOnScreen(const QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.objectName().toStdString() << " at " << window.frameGeometry().x() << ","
        << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
        << window.frameGeometry().height() << " on " << available.width() << "x"
        << available.height() << " (scale " << qgetenv("QT_SCALE_FACTOR").toStdString() << ")";
}

class ScreenFit : public ::testing::Test {
  protected:
    ScreenFit() {
        folder.Write("model.txt", "P1;4.90;52.40;42.942\r\nP2;5.00;52.40;43.120\r\n");
        app.Context().state.sInputFile = folder.File("model.txt");
        app.Ui().quit = [] {};
    }
    testing_support::TempFolder folder;
    BrivaneApp app;
};

TEST_F(ScreenFit, EveryPageOpensWhollyOnTheScreen) {
    for (Page page : {Page::Form_Geoid_model_file, Page::Form_Import_Wizard, Page::Form_Reader_2,
                      Page::Form_Reader_3}) {
        QWidget& window = *app.Ui().Window(page);
        if (page == Page::Form_Reader_3) {
            // As the second page's "Next >" opens it: the table split at ";".
            app.Context().state.sDelimiter = ";";
            app.Context().state.iStartLine = 1;
            app.Reader3().EnterFromWizard();
        } else {
            app.Ui().ShowPage(page);
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ExpectOnScreen(window);
        if (page == Page::Form_Reader_3 && qgetenv("QT_SCALE_FACTOR") == "2") {
            QDir().mkpath(SCREENSHOTS);
            EXPECT_TRUE(window.grab().save(QString(SCREENSHOTS) + "/Form_Reader_3_scale_2.png"));
        }
        // What does not fit scrolls: every control can still be reached.
        auto* area = window.findChild<QScrollArea*>("Scroll_Body");
        ASSERT_NE(area, nullptr) << window.objectName().toStdString();
        EXPECT_GE(area->widget()->width(), area->widget()->minimumSizeHint().width());
        app.Ui().HidePage(page);
    }
}

// The main window keeps its designed size where the screen has the room, and
// is never made taller than it; cut short, it is wider by a scroll bar at
// most, so that its contents scroll upright only.
TEST_F(ScreenFit, TheMainWindowKeepsItsDesignedSizeWhereItFits) {
    QWidget& main = app.MainWindow();
    app.Ui().ShowPage(Page::Form_Geoid_model_file);
    const QSize designed(8520 / kTwipsPerPixel, 7620 / kTwipsPerPixel);
    EXPECT_EQ(main.maximumHeight(), designed.height());
    const QSize room = main.screen()->availableGeometry().size();
    if (room.width() >= designed.width() + 40 && room.height() >= designed.height() + 80) {
        EXPECT_EQ(main.maximumSize(), designed);
        EXPECT_EQ(main.size(), designed);
    } else {
        EXPECT_LT(main.height(), designed.height());
        const int bar = main.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &main);
        EXPECT_LE(main.width(), designed.width() + bar);
    }
}

// Cut short on a laptop's screen at scale 2, the main window keeps "Read" and
// "Cancel" in sight, and scrolls its other controls upright only.
TEST_F(ScreenFit, TheMainWindowCutShortKeepsItsButtonsInSight) {
    QWidget& main = app.MainWindow();
    app.Ui().ShowPage(Page::Form_Geoid_model_file);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::processEvents();
    for (const char* button : {"Command_Read_File", "Command_Cancel"}) {
        auto* control = main.findChild<QWidget*>(button);
        const QRect inWindow(control->mapTo(&main, QPoint(0, 0)), control->size());
        EXPECT_TRUE(main.rect().contains(inWindow)) << button;
        EXPECT_FALSE(control->visibleRegion().isEmpty()) << button;
    }
    auto* area = main.findChild<QScrollArea*>("Scroll_Body");
    const QSize room = main.screen()->availableGeometry().size();
    const QSize designed(8520 / kTwipsPerPixel, 7620 / kTwipsPerPixel);
    if (room.width() >= designed.width() + 40) {
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "a sideways bar it does not need";
    }
}

// The third page can be made larger, and its preview takes the room.
TEST_F(ScreenFit, TheThirdPagesPreviewStretchesWithTheWindow) {
    Form_Reader_3& third = app.Reader3();
    app.Ui().ShowPage(Page::Form_Reader_3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    auto* preview = third.findChild<PreviewTable*>("Grid_Preview");
    auto* status = third.findChild<QWidget*>("Frame1");
    // From the size that shows the whole contents (on a small screen the
    // window opens smaller, and scrolls).
    third.resize(third.findChild<QWidget*>("Body")->minimumSizeHint());
    QApplication::processEvents();
    const QSize before = preview->size();
    const int statusBefore = status->width();
    third.resize(third.size() + QSize(120, 90));
    QApplication::processEvents();
    EXPECT_EQ(preview->size(), before + QSize(120, 90));
    EXPECT_EQ(status->width(), statusBefore + 120);
}

TEST_F(ScreenFit, TheResultsWindowOpensWhollyOnTheScreen) {
    app.Ui().ShowPage(Page::Form_Reader_3);
    Form_Results& results = app.Results();
    bool seen = false;
    QTimer::singleShot(0, &results, [&] {
        if (!QTest::qWaitForWindowExposed(&results)) return;
        seen = true;
        ExpectOnScreen(results);
        results.accept();
    });
    app.Ui().ShowResults(folder.File("model.UDM"), 20, 4, 5, "mm");
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace brivane
