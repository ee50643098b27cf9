// The windows under a real X server, with keys pressed through the server as
// a keyboard presses them (xdotool): Enter, Escape, Tab, the arrow keys and
// the Menu key reach the program by the window system's own path, focus and
// all. Started under Xvfb by run-under-xvfb.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <string>
#include <utility>

#include "brivane_app.hpp"
#include "catalogues.hpp"
#include "form_geoid_model_file.hpp"
#include "form_import_wizard.hpp"
#include "form_reader_2.hpp"
#include "form_reader_3.hpp"
#include "numbers.hpp"
#include "preview_table.hpp"
#include "shown_page.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

// Counts the key presses the window system delivers.
class DeliveredKeys : public QObject {
  public:
    DeliveredKeys() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && event->spontaneous() &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            ++released;
        }
        return false;
    }
    int released = 0;
};

class RealKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "real key events need an X server (run-under-xvfb starts one)";
        }
    }

    // Presses `key` (an X key name: Return, Escape, Tab, Down, Menu) on the
    // server, and waits until the program has had it.
    static void Press(const char* key) {
        static DeliveredKeys delivered;
        const int before = delivered.released;
        ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", key}), 0)
            << "xdotool key " << key;
        EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.released > before; }, 3000))
            << key << " never arrived";
    }

    static std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? "(none)" : focus->objectName().toStdString();
    }

    QWidget& Show(Page page) { return ShowWithKeyboard(app, page); }

    // The generic table of `text` chosen on the main window, through the
    // wizard's pages to the third, with ";" as delimiter.
    void EnterTheWizard(const std::string& text) {
        folder.Write("model.txt", text);
        auto original = app.Ui().openFileDialog;
        app.Ui().openFileDialog = [this] { return QString::fromStdString(folder.File("model.txt")); };
        QWidget& main = Show(Page::Form_Geoid_model_file);
        QTest::mouseClick(main.findChild<QPushButton*>("Command_Change_file"), Qt::LeftButton);
        app.Ui().openFileDialog = original;
        main.findChild<QRadioButton*>("Option_Angular_units_2")->click();
        main.findChild<QLineEdit*>("Text_Spacing_0")->setText("0.1");
        main.findChild<QLineEdit*>("Text_Spacing_1")->setText("0.05");
        QTest::mouseClick(main.findChild<QPushButton*>("Command_Read_File"), Qt::LeftButton);
        QTest::mouseClick(app.Welcome().findChild<QPushButton*>("Command_Next"), Qt::LeftButton);
        app.Reader2().findChild<QRadioButton*>("Option_Delimiter_1")->click();
        QTest::mouseClick(app.Reader2().findChild<QPushButton*>("Command_Next"), Qt::LeftButton);
        app.Reader3().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app.Reader3()));
    }

    TempFolder folder;
    BrivaneApp app;
    int quits = 0;

    RealKeys() { app.Ui().quit = [this] { ++quits; }; }
};

TEST_F(RealKeys, EnterPressesTheMainButtonAndEscapeCancels) {
    QWidget& main = Show(Page::Form_Geoid_model_file);
    EXPECT_EQ(FocusName(), "Command_Read_File");
    std::string message;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
    answerer.start(10);
    Press("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !message.empty(); }, 3000));
    EXPECT_EQ(message, "Select a file to read");
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Press("Escape");
    EXPECT_EQ(quits, 1);
}

// Escape in the open dialog of "Change" keeps the file chosen before.
TEST_F(RealKeys, EscapeInTheOpenDialogKeepsTheChosenFile) {
    folder.Write("model.txt", "P;4.9;52.4;42.9\n");
    QWidget& main = Show(Page::Form_Geoid_model_file);
    auto original = app.Ui().openFileDialog;
    app.Ui().openFileDialog = [this] { return QString::fromStdString(folder.File("model.txt")); };
    QTest::mouseClick(main.findChild<QPushButton*>("Command_Change_file"), Qt::LeftButton);
    app.Ui().openFileDialog = original;  // the real dialog from now on
    bool escaped = false;
    QTimer::singleShot(0, &main, [&] {
        const bool opened = QTest::qWaitFor(
            [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
            5000);
        QWidget* dialog = QApplication::activeModalWidget();
        if (!opened || dialog == nullptr) return;
        // Escape goes to the dialog even if the window manager is slow to
        // report it active; the check below then tells.
        (void)QTest::qWaitForWindowActive(dialog);
        Press("Escape");
        escaped = true;
    });
    QTest::mouseClick(main.findChild<QPushButton*>("Command_Change_file"), Qt::LeftButton);
    EXPECT_TRUE(escaped) << "no open dialog came";
    EXPECT_EQ(main.findChild<QLineEdit*>("uxFile")->text().toStdString(), folder.File("model.txt"));
}

// Tab enters the delimiter options at the chosen one; Down chooses the next.
TEST_F(RealKeys, TabLandsOnTheChosenOptionAndTheArrowsChoose) {
    folder.Write("model.txt", "P;4.9;52.4;42.9\n");
    app.Context().state.sInputFile = folder.File("model.txt");
    QWidget& second = Show(Page::Form_Reader_2);
    auto* tab = second.findChild<QRadioButton*>("Option_Delimiter_0");
    ASSERT_TRUE(tab->isChecked());
    second.findChild<QWidget*>("Combo_import_line")->setFocus(Qt::TabFocusReason);
    Press("Tab");
    EXPECT_EQ(FocusName(), "Option_Delimiter_0");
    Press("Down");
    EXPECT_EQ(FocusName(), "Option_Delimiter_1");
    EXPECT_TRUE(second.findChild<QRadioButton*>("Option_Delimiter_1")->isChecked());
    for (int i = 0; i < 12 && FocusName() != "Text_Columns"; ++i) Press("Tab");
    EXPECT_EQ(FocusName(), "Text_Columns");
    Press("Tab");
    EXPECT_TRUE(second.findChild<QRadioButton*>("Option_Delimiter_1")->isChecked())
        << "Tab through the column widths changed the delimiter";
}

// One Tab into the preview, the arrows inside it, the Menu key for a column's
// role menu; the cell stays current after the role is assigned.
TEST_F(RealKeys, ThePreviewIsOneTabStopWithItsMenuOnTheMenuKey) {
    EnterTheWizard("P1;4.90;52.40;42.942\nP2;5.00;52.40;43.120\n");
    Form_Reader_3& third = app.Reader3();
    auto* grid = third.findChild<PreviewTable*>("Grid_Preview");
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 1);
    Press("Right");
    EXPECT_EQ(grid->currentColumn(), 2);
    QString opened;
    QTimer chooser;  // answers the menu from inside its own event loop
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        chooser.stop();
        opened = menu->objectName();
        Press("Down");  // the first item, "Longitude"
        Press("Return");
    });
    chooser.start(10);
    Press("Menu");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000));
    EXPECT_EQ(opened, "Menu_Coordinate");
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->item(0, 2)->text() == "Longitude"; }, 3000));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    Press("Tab");
    EXPECT_NE(FocusName(), "Grid_Preview") << "one Tab leaves the preview";
}

// Enter while the third page reads neither stops nor ends the import.
TEST_F(RealKeys, EnterDuringAReadDoesNothing) {
    std::string text;
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 100; ++c) {
            text += "P;" + FormatWithPoint(4.0 + 0.1 * c, "0.00") + ";" +
                    FormatWithPoint(52.0 + 0.05 * r, "0.00") + ";40.000\n";
        }
    }
    EnterTheWizard(text);
    Form_Reader_3& third = app.Reader3();
    SharedState& state = app.Context().state;
    state.iRoleColumn[kRoleX] = 2, state.iRoleColumn[kRoleY] = 3,
    state.iRoleColumn[kRoleSeparation] = 4;
    bool pressed = false, readingAfter = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!state.bReadingFile || pressed) return;
        pressed = true;
        Press("Return");
        readingAfter = state.bReadingFile;
    });
    during.start(0);
    QTimer results;
    QObject::connect(&results, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    results.start(10);
    testing_support::WorkingFolder here(folder.Path());
    QTest::mouseClick(third.findChild<QPushButton*>("Command_Next"), Qt::LeftButton);
    EXPECT_TRUE(pressed) << "the read never ran";
    EXPECT_TRUE(readingAfter) << "Enter stopped the read";
    EXPECT_TRUE(folder.Exists("model.UDM"));
}

// Answers each message box with a real Enter, as a user dismisses a warning,
// and counts them.
class EnterOnMessages {
  public:
    explicit EnterOnMessages(std::function<void(const char*)> press) {
        QObject::connect(&timer_, &QTimer::timeout, [this, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == answered_ || !box->isActiveWindow()) return;
            answered_ = box;
            ++count;
            press("Return");
        });
        timer_.start(10);
    }
    int count = 0;

  private:
    QTimer timer_;
    QPointer<QMessageBox> answered_;
};

// "Next >" without roles, then Enter on each warning: the focus comes back to
// "Next >", so the next Enter warns again instead of ending the program.
TEST_F(RealKeys, EnterAfterTheRoleWarningsNeverEndsTheProgram) {
    EnterTheWizard("P1;4.90;52.40;42.942\nP2;5.00;52.40;43.120\n");
    Form_Reader_3& third = app.Reader3();
    EXPECT_EQ(FocusName(), "Command_Next");
    EnterOnMessages answers(&RealKeys::Press);
    Press("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count >= 2; }, 5000));
    // Xvfb has no window manager to give the page back its keyboard.
    third.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&third));
    EXPECT_EQ(FocusName(), "Command_Next");
    Press("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count >= 4; }, 5000));
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(third.isVisible());
}

// Tab into the preview lands on the file's first cell; the Menu key on the
// row numbers opens nothing and says so; the Escape that follows ends nothing.
TEST_F(RealKeys, MenuKeyOnTheRowNumbersThenEscapeKeepsTheProgram) {
    EnterTheWizard("P1;4.90;52.40;42.942\nP2;5.00;52.40;43.120\n");
    Form_Reader_3& third = app.Reader3();
    auto* grid = third.findChild<PreviewTable*>("Grid_Preview");
    third.findChild<QWidget*>("uxFile")->setFocus(Qt::TabFocusReason);
    Press("Tab");
    ASSERT_EQ(FocusName(), "Grid_Preview");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    Press("Left");
    EXPECT_EQ(grid->currentColumn(), 0);
    Press("Menu");
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    Press("Escape");
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(third.isVisible());
}

// With "Sexagesimal degress", Tab from the angular units and digits typed in
// reading order fill degrees, minutes and seconds where they are seen.
TEST_F(RealKeys, SexagesimalSpacingTypedInReadingOrder) {
    QWidget& main = Show(Page::Form_Geoid_model_file);
    main.findChild<QRadioButton*>("Option_Angular_units_3")->click();
    main.findChild<QWidget*>("Option_Angular_units_3")->setFocus(Qt::TabFocusReason);
    for (const char* key : {"Tab", "0", "Tab", "5", "Tab", "3", "0", "Tab", "0", "Tab", "2"}) {
        Press(key);
    }
    EXPECT_EQ(FocusName(), "Text_Minutos_1");
    const std::pair<const char*, const char*> boxes[] = {
        {"Text_Grados_0", "0"}, {"Text_Minutos_0", "5"}, {"Text_segundos_0", "30"},
        {"Text_Grados_1", "0"}, {"Text_Minutos_1", "2"}, {"Text_Spacing_0", ""},
        {"Text_Spacing_1", ""}};
    for (const auto& [name, text] : boxes) {
        EXPECT_EQ(main.findChild<QLineEdit*>(name)->text().toStdString(), text) << name;
    }
}

// A file chosen with "Change": Enter then reads it, and never opens the
// dialog again.
TEST_F(RealKeys, EnterAfterChoosingAFileReadsIt) {
    folder.Write("model.txt", "P;4.9;52.4;42.9\n");
    QWidget& main = Show(Page::Form_Geoid_model_file);
    int dialogs = 0;
    app.Ui().openFileDialog = [&] {
        ++dialogs;
        return QString::fromStdString(folder.File("model.txt"));
    };
    main.findChild<QRadioButton*>("Option_Angular_units_2")->click();
    main.findChild<QLineEdit*>("Text_Spacing_0")->setText("0.1");
    main.findChild<QLineEdit*>("Text_Spacing_1")->setText("0.05");
    main.findChild<QWidget*>("Command_Change_file")->setFocus(Qt::TabFocusReason);
    Press("Return");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(FocusName(), "Command_Read_File");
    Press("Return");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.Welcome().isVisible(); }, 3000));
    EXPECT_EQ(app.Context().state.sInputFile, folder.File("model.txt"));
}

}  // namespace
}  // namespace brivane
