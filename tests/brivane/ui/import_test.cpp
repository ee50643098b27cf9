// Whole imports through the five windows, by clicks and keys as a user makes
// them, the open dialog, the results window's "Ok" and the end of the program
// answered by tests; the model is then read back by the built calculator.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "brivane_app.hpp"
#include "calculator_run.hpp"
#include "form_geoid_model_file.hpp"
#include "form_import_wizard.hpp"
#include "form_reader_2.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"
#include "grid_table.hpp"
#include "role_menu_click.hpp"
#include "temp_folder.hpp"
#include "text_lines.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

template <typename T>
T& Control(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(name);
    if (control == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

void Click(const QWidget& window, const char* button) {
    QTest::mouseClick(&Control<QPushButton>(window, button), Qt::LeftButton);
}

// The model source `name` chosen on the main window with the Down key, as a
// user of the keyboard chooses it.
void ChooseSource(const QWidget& main, const QString& name) {
    auto& sources = Control<QComboBox>(main, "Combo_Filter");
    for (int i = 0; i < sources.count() && sources.currentText() != name; ++i) {
        QTest::keyClick(&sources, Qt::Key_Down);
    }
}

// Offscreen, a click lands on an option only at its indicator.
void ClickOption(const QWidget& window, const char* option) {
    auto& button = Control<QRadioButton>(window, option);
    QStyleOptionButton style;
    style.initFrom(&button);
    QRect indicator =
        button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, &button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, indicator.center());
}

void Type(const QWidget& window, const char* box, const QString& text) {
    QTest::keyClicks(&Control<QLineEdit>(window, box), text);
}

void SaveScreenshot(QWidget& window) {
    QDir().mkpath(SCREENSHOTS);
    EXPECT_TRUE(window.grab().save(QString(SCREENSHOTS) + "/" + window.objectName() + ".png"));
}

// One run of the program with its dialogs and its end answered: the open
// dialog gives `input`; the results window is read, photographed and closed
// with "Ok"; a message box is recorded and closed, so that a failure shows.
class ProgramRun {
  public:
    explicit ProgramRun(const std::string& input) {
        app.Ui().openFileDialog = [input] { return QString::fromStdString(input); };
        app.Ui().quit = [this] { ++quits; };
        QObject::connect(&answers, &QTimer::timeout, &app.Reader3(), [this] { Answer(); });
        answers.start(0);
        app.Start();
    }

    // "Next >" on the third page, in the working folder `folder`.
    void Convert(const TempFolder& folder) {
        testing_support::WorkingFolder here(folder.Path());
        Click(app.Reader3(), "Command_Next");
    }

    BrivaneApp app;
    QTimer answers;
    std::map<std::string, std::string> results;  // Label2 1 to 4 by name
    std::vector<std::string> messages;
    int quits = 0;
    bool photographResults = true;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            // A question is answered as a stray Enter answers it.
            if (box->button(QMessageBox::No) != nullptr) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            box->close();
        } else if (auto* window = qobject_cast<Form_Results*>(modal)) {
            if (photographResults) SaveScreenshot(*window);
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                results[label->objectName().toStdString()] = label->text().toStdString();
            }
            results["uxFile"] = Control<QLineEdit>(*window, "uxFile").text().toStdString();
            Click(*window, "Command_OK");
        }
    }
};

constexpr double kRadiansPerDegree = 3.141592654 / 180;

using testing_support::GridNode;
using testing_support::GridNodes;
using testing_support::ShuffledTable;

std::string ExpectedConfiguration(const std::string& model) {
    return testing_support::Lines(
        {"#   File name geoid model", "[File]=" + model, "#   ENGLISH ", "#   SPANISH ",
         "[Language]=ENGLISH", "#   1    -> Interpolation by 4 Points  (bilinear)",
         "#   2    -> Interpolation by 16 Points (bispline)",
         "#   3    -> Interpolation by 4 Points ReciprocalDistance",
         "#   4    -> Interpolation by 9 Points  (biquadratic) ", "[Interpolation]=1"},
        "\r\n");
}

// The main window, the welcome page and the second page, up to the third.
void EnterTheWizard(BrivaneApp& app) {
    QWidget& main = app.MainWindow();
    Click(main, "Command_Change_file");
    ClickOption(main, "Option_Angular_units_2");  // "Decimal degrees"
    Type(main, "Text_Spacing_0", "0.1");
    Type(main, "Text_Spacing_1", "0,05");
    Click(main, "Command_Read_File");
    Click(app.Welcome(), "Command_Next");
    ClickOption(app.Reader2(), "Option_Delimiter_1");  // "Semi-colon"
    Click(app.Reader2(), "Command_Next");
}

// `source` chosen on the main window, its file asked for and read: a
// national layout or a raster grid goes straight to the third page.
void ReadAs(QWidget& main, const QString& source) {
    ChooseSource(main, source);
    EXPECT_EQ(Control<QComboBox>(main, "Combo_Filter").currentText(), source);
    Click(main, "Command_Change_file");
    Click(main, "Command_Read_File");
}

// The calculator, run in `folder`, gives each node its separation.
void ExpectCalculatorAtNodes(const TempFolder& folder, const std::vector<GridNode>& nodes) {
    std::string input;
    for (const GridNode& node : nodes) {
        input += testing_support::CalculatorLine(node.latitude * kRadiansPerDegree,
                                                 node.longitude * kRadiansPerDegree);
    }
    std::vector<double> values = testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
    ASSERT_EQ(values.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(values[i], nodes[i].separation, 0.0005) << "node " << i;
    }
}

TEST(Import, AGenericTableBecomesAModelTheCalculatorReadsBack) {
    TempFolder folder;
    const std::vector<GridNode> nodes = GridNodes();
    folder.Write("model.txt", ShuffledTable(nodes));
    ProgramRun run(folder.File("model.txt"));
    EnterTheWizard(run.app);

    Form_Reader_3& third = run.app.Reader3();
    ASSERT_TRUE(third.isVisible());
    auto& grid = Control<PreviewTable>(third, "Grid_Preview");
    const char* roles[] = {"Menu_code", "Menu_X", "Menu_Y", "Menu_Z"};
    for (int column = 1; column <= 4; ++column) {
        EXPECT_EQ(RightClickColumn(third, grid, column, roles[column - 1]), "Menu_Coordinate");
    }
    EXPECT_EQ(grid.item(0, 2)->text(), "Longitude");
    SaveScreenshot(third);
    run.Convert(folder);

    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_EQ(run.results,
              (std::map<std::string, std::string>{{"Label1_0", "Output File"},
                                                  {"Label1_1", "Number of points"},
                                                  {"Label1_2", "Grid Rows"},
                                                  {"Label1_3", "Grid Columns"},
                                                  {"Label1_4", "Units"},
                                                  {"Label2_1", " 20"},
                                                  {"Label2_2", " 4"},
                                                  {"Label2_3", " 5"},
                                                  {"Label2_4", "mm"},
                                                  {"Label_Placement",
                                                   "Model file: " + folder.File("model.UDM") +
                                                       "\nUndix.INI: " + folder.File("Undix.INI")},
                                                  {"uxFile", folder.File("model.UDM")}}));
    EXPECT_EQ(run.quits, 1);
    EXPECT_FALSE(third.isVisible());
    EXPECT_EQ(folder.Read("Undix.INI"), ExpectedConfiguration("model.UDM"));
    ExpectCalculatorAtNodes(folder, nodes);
}

TEST(Import, ANationalModelGoesFromTheMainWindowStraightToTheThirdPage) {
    TempFolder folder;
    const fs::path input = folder.Path() / "chgeo.txt";
    fs::copy_file(fs::path(FIXTURES) / "switzerland/model.txt", input);
    ProgramRun run(input.string());
    run.photographResults = false;  // the generic import's results make the picture
    ReadAs(run.app.MainWindow(), "Switzerland");

    Form_Reader_3& third = run.app.Reader3();
    ASSERT_TRUE(third.isVisible());
    EXPECT_FALSE(run.app.Welcome().isVisible());
    EXPECT_EQ(Control<QLabel>(third, "Label_info").text(), "Reading Geoid Model... ");
    EXPECT_EQ(Control<PreviewTable>(third, "Grid_Preview").item(1, 1)->text().left(5), "CHGeo");
    run.Convert(folder);

    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_EQ(run.results["uxFile"], folder.File("chgeo.UDM"));
    EXPECT_EQ(run.results["Label2_1"], " 722");
    EXPECT_EQ(run.results["Label2_2"], " 2");
    EXPECT_EQ(run.results["Label2_3"], " 361");
    EXPECT_EQ(run.results["Label2_4"], "mm");
    EXPECT_EQ(run.quits, 1);
    EXPECT_TRUE(folder.Exists("chgeo.UDM"));
    EXPECT_EQ(folder.Read("Undix.INI"), ExpectedConfiguration("chgeo.UDM"));
}

// "< Back" clicked, or "Cancel" pressed with the keyboard, while the rows of a
// raster grid are written: the writing stops, and neither a model nor a
// temporary file is left; the configuration stays as it was.
TEST(Import, BackOrCancelWhileARasterIsWrittenLeavesNothing) {
#if !GEOID_WITH_GDAL
    GTEST_SKIP() << "a build without GDAL";
#endif
    // The model's temporary file and Undix.INI's, made ready before it.
    constexpr int kWhileWriting = 2;
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel, by the keyboard" : "< Back, by the mouse");
        TempFolder folder;
        const fs::path input = folder.Path() / "nlgeo.tif";
        fs::copy_file(fs::path(FIXTURES) / "raster/model.tif", input);
        folder.Write("Undix.INI", "[File]=older.UDM\r\n");
        ProgramRun run(input.string());
        ReadAs(run.app.MainWindow(), "Raster grid");
        Form_Reader_3& third = run.app.Reader3();
        bool stopped = false;  // once the model's temporary file is written
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, &third, [&] {
            auto& status = Control<QGroupBox>(third, "Frame1");
            if (stopped || status.title() != "Status: Sorting and Writing File" ||
                testing_support::TemporaryFilesIn(folder) != kWhileWriting) {
                return;
            }
            stopped = true;
            auto& button = Control<QPushButton>(third, cancel ? "Command_Cancel" : "Command_Back");
            if (cancel) {
                button.setFocus();
                QTest::keyClick(&button, Qt::Key_Space);
            } else {
                QTest::mouseClick(&button, Qt::LeftButton);
            }
        });
        stopper.start(0);
        run.Convert(folder);
        EXPECT_TRUE(stopped) << "the writing never ran";
        EXPECT_FALSE(folder.Exists("nlgeo.UDM"));
        EXPECT_EQ(folder.Read("Undix.INI"), "[File]=older.UDM\r\n");
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
        EXPECT_TRUE(run.results.empty());
        EXPECT_FALSE(third.isVisible());
        EXPECT_EQ(run.quits, cancel ? 1 : 0);
        if (!cancel) {
            EXPECT_TRUE(run.app.MainWindow().isVisible());
        }
    }
}

// "Raster grid" (in builds with GDAL): the main window locks what the file
// decides, the third page tells what GDAL says of the file, and the model is
// written from it.
TEST(Import, ARasterGridShowsWhatGdalSaysOfItAndBecomesAModel) {
    TempFolder folder;
    const fs::path input = folder.Path() / "nlgeo.tif";
    fs::copy_file(fs::path(FIXTURES) / "raster/model.tif", input);
    ProgramRun run(input.string());
    run.photographResults = false;
    QWidget& main = run.app.MainWindow();
    auto& sources = Control<QComboBox>(main, "Combo_Filter");
#if !GEOID_WITH_GDAL
    GTEST_SKIP() << "a build without GDAL";
#endif
    EXPECT_EQ(sources.findText("Raster grid"), 9);
    ChooseSource(main, "Raster grid");
    ASSERT_EQ(sources.currentText(), "Raster grid");
    EXPECT_FALSE(Control<QLineEdit>(main, "Text_Spacing_0").isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(main, "Option_Coordinate_type_1").isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(main, "Option_HemisphereS").isEnabled());
    EXPECT_TRUE(Control<QComboBox>(main, "Combo_Ellipsoid").isEnabled());
    EXPECT_EQ(Control<QComboBox>(main, "Combo_Interpolation").currentText(), "4 Points");
    Click(main, "Command_Change_file");
    Click(main, "Command_Read_File");

    Form_Reader_3& third = run.app.Reader3();
    ASSERT_TRUE(third.isVisible());
    auto& grid = Control<PreviewTable>(third, "Grid_Preview");
    ASSERT_GE(grid.rowCount(), 8);
    EXPECT_EQ(grid.item(1, 1)->text(), "Format: GeoTIFF (GTiff)");
    EXPECT_EQ(grid.item(2, 1)->text(), "Size: 5 x 4 nodes, 1 band");
    EXPECT_EQ(grid.item(5, 1)->text(), "CRS: ETRS89 (EPSG:4258), geographic");
    EXPECT_EQ(grid.item(6, 1)->text(), "No-data value: -9999");
    QDir().mkpath(SCREENSHOTS);
    EXPECT_TRUE(third.grab().save(QString(SCREENSHOTS) + "/Form_Reader_3_raster.png"));
    run.Convert(folder);

    EXPECT_EQ(run.messages, std::vector<std::string>{});
    EXPECT_EQ(run.results["uxFile"], folder.File("nlgeo.UDM"));
    EXPECT_EQ(run.results["Label2_1"], " 20");
    EXPECT_EQ(run.results["Label2_2"], " 4");
    EXPECT_EQ(run.results["Label2_3"], " 5");
    EXPECT_EQ(folder.Read("Undix.INI"), ExpectedConfiguration("nlgeo.UDM"));
    // Node 4.875 E, 52.25 N: the north-western one.
    std::vector<double> values = testing_support::CalculatorAt(
        folder, UNDIX_PROGRAM,
        testing_support::CalculatorLine(52.25 * kRadiansPerDegree, 4.875 * kRadiansPerDegree));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 43.161, 0.0005);
}

// Enter at the question whether to replace an older model answers "No": the
// older model stays, and the save dialog lets another name be chosen.
TEST(Import, EnterAtTheOverwriteQuestionKeepsTheOlderModel) {
    TempFolder folder;
    folder.Write("model.txt", ShuffledTable(GridNodes()));
    folder.Write("model.UDM", "older model");
    ProgramRun run(folder.File("model.txt"));
    run.photographResults = false;
    int dialogs = 0;
    run.app.Ui().saveFileDialog = [&dialogs](const QString&, const QString&, const QString&) {
        ++dialogs;
        return std::optional<QString>();  // cancelled
    };
    EnterTheWizard(run.app);
    Form_Reader_3& third = run.app.Reader3();
    auto& grid = Control<PreviewTable>(third, "Grid_Preview");
    const char* roles[] = {"Menu_code", "Menu_X", "Menu_Y", "Menu_Z"};
    for (int column = 1; column <= 4; ++column) {
        RightClickColumn(third, grid, column, roles[column - 1]);
    }
    run.Convert(folder);

    EXPECT_EQ(run.messages, std::vector<std::string>{"The file " + folder.File("model.UDM") +
                                                     " already exists, overwrite?"});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(folder.Read("model.UDM"), "older model");
    EXPECT_FALSE(folder.Exists("Undix.INI"));
}

// Calls `shown` each time `window` is shown.
class ShowWatcher : public QObject {
  public:
    ShowWatcher(QWidget& window, std::function<void()> shown) : shown_(std::move(shown)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) shown_();
        return false;
    }

  private:
    std::function<void()> shown_;
};

// One bar for the whole import: it only moves forward, and stands at 100 %
// once the model is in place, as the results window opens.
TEST(Import, TheProgressOnlyMovesForwardAndEndsAtAHundred) {
    TempFolder folder;
    std::string text;
    for (int r = 0; r < 100; ++r) {
        for (int c = 0; c < 100; ++c) {
            char line[64];
            std::snprintf(line, sizeof line, "P;%.2f;%.2f;%.3f\r\n", 4.0 + 0.1 * c,
                          52.0 + 0.05 * r, 40 + 0.01 * c);
            text += line;
        }
    }
    folder.Write("model.txt", text);
    ProgramRun run(folder.File("model.txt"));
    run.photographResults = false;
    EnterTheWizard(run.app);
    Form_Reader_3& third = run.app.Reader3();
    auto& grid = Control<PreviewTable>(third, "Grid_Preview");
    const char* roles[] = {"Menu_code", "Menu_X", "Menu_Y", "Menu_Z"};
    for (int column = 1; column <= 4; ++column) {
        RightClickColumn(third, grid, column, roles[column - 1]);
    }
    auto& bar = Control<QFrame>(third, "Shape_Progres");
    auto& percent = Control<QLabel>(third, "Label_Progres");
    std::vector<int> widths;
    std::string atResults;
    QObject::connect(&run.answers, &QTimer::timeout, &third, [&] {
        if (bar.isVisible() && (widths.empty() || widths.back() != bar.width())) {
            widths.push_back(bar.width());
        }
    });
    ShowWatcher resultsShown(run.app.Results(), [&] {
        atResults = percent.text().toStdString() + " " + std::to_string(bar.width());
    });
    run.Convert(folder);

    ASSERT_GE(widths.size(), 3u);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_EQ(atResults, "100 % " + std::to_string(static_cast<int>(7575 / kTwipsPerPixel)));
    EXPECT_TRUE(folder.Exists("model.UDM"));
}

}  // namespace
}  // namespace brivane
