// The generic import as a user makes it: the main window's "Read", the
// wizard's settings and roles, then the pipeline with the real writer
// library; the model is then read back by the built calculator.
#include "pipeline.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "calculator_run.hpp"
#include "cardelle.h"
#include "cardelle_binding.hpp"
#include "column_roles.hpp"
#include "grid_table.hpp"
#include "main_window_rules.hpp"
#include "model_format.hpp"
#include "preview.hpp"
#include "recording_ui.hpp"
#include "source_list.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Drives a generic table import from the filled main window to a finished model and asks the
// calculator for the stored separations. A GenericImport holds the window, the shared state and
// the recording ui that the steps pass along: Table writes the input, FillWizard reads it and
// assigns the roles, and Run calls the pipeline inside the temporary folder. Changes to the window
// or the table must come before FillWizard, changes to the shared state after it. Writers derived
// from the real binding interfere with single calls, and the tests then compare messages, pages
// and folder contents.
constexpr double kRadiansPerDegree = 3.141592654 / 180;

using testing_support::GridNode;
using testing_support::GridNodes;
using testing_support::ShuffledTable;

// One generic import, from the main window on.
struct GenericImport {
    // Sets up an import that succeeds as it stands: a complete grid of 4 rows and 5 columns,
    // spaced 0.1 degrees along X and 0.05 along Y. The second spacing is typed with a decimal
    // comma, so an import that ends well also shows that "0,05" is read as 0.05.
    GenericImport() {
        LoadMainWindow(window, state);
        ChooseAngularUnits(window, kAngularDecimalDegrees);
        window.Text_Spacing = {TextBox{"0.1"}, TextBox{"0,05"}};
        Table(ShuffledTable(GridNodes()));
    }
    // A second call replaces the first table, so a test can put its own in place of the one from
    // the constructor, as long as it does so before FillWizard presses "Read" and builds the
    // preview.
    void Table(const std::string& text) {
        folder.Write("model.txt", text);
        window.sChosenFile = folder.File("model.txt");
    }
    // "Read", then the second and third pages: ";" as delimiter, and the roles
    // chosen with the right-click menus.
    void FillWizard() {
        // "Read" carries the window's choices into the shared state and the settings, so a later
        // change to the window has no effect on the run. An empty Focus means that no field was
        // refused. The ASSERT macros return from FillWizard alone: the calling test goes on after
        // a failure here.
        ASSERT_EQ(ReadButton(window, state, settings, ui), Focus{});
        state.sDelimiter = ";";
        state.iConsecutiveAsOne = true;
        state.iStartLine = 1;
        RefreshPreview(state, ui, state.sInputFile, Page::Form_Reader_3, grid);
        ResetRoles(state, menus);
        // Columns count from 1 and stand in the order code, longitude, latitude, separation, as in
        // the line P1;4.90;52.40;42.942. X is therefore the longitude and Y the latitude.
        const std::pair<int, RoleMenuItem> roles[] = {{1, RoleMenuItem::Menu_code},
                                                      {2, RoleMenuItem::Menu_X},
                                                      {3, RoleMenuItem::Menu_Y},
                                                      {4, RoleMenuItem::Menu_Z}};
        for (auto [column, item] : roles) {
            // Opening the menu comes first because AssignRole is given no column: it takes the one
            // left in the shared state by this call.
            ASSERT_EQ(OpenRoleMenu(state, settings, column), RoleMenu::Menu_Coordinate);
            AssignRole(state, menus, grid, item);
        }
        // Forgets the page changes of the wizard, so that a test comparing the list sees what the
        // pipeline itself did.
        ui.pages.clear();
    }
    // Makes the temporary folder the working folder while the pipeline runs, because Undix.INI
    // goes to the working folder. The guard object has to live until RunPipeline returns.
    PipelineOutcome Run(ModelWriter& writer) {
        testing_support::WorkingFolder here(folder.Path());
        return RunPipeline(state, settings, ui, writer);
    }
    PipelineOutcome Run() {
        CardelleBinding writer;
        return Run(writer);
    }

    TempFolder folder;
    SharedState state;
    WindowSettings settings;
    MainWindowRecord window;
    RecordingUi ui;
    RoleMenus menus;
    PreviewGrid grid;
};

// Separations the calculator gives for `points` (latitude, longitude in
// degrees) in `folder`.
std::vector<double> Separations(const TempFolder& folder, const std::vector<GridNode>& points) {
    std::string input;
    for (const GridNode& p : points) {
        input += testing_support::CalculatorLine(p.latitude * kRadiansPerDegree,
                                                 p.longitude * kRadiansPerDegree);
    }
    return testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
}

TEST(GenericImport, ShuffledTableBecomesAModelTheCalculatorReadsBack) {
    GenericImport t;
    // The highest separation a fraction of a millimetre off, so that the
    // middle of the range is no whole number of millimetres.
    std::vector<GridNode> nodes = GridNodes();
    nodes.back().separation += 0.0003;
    t.Table(ShuffledTable(nodes));
    t.FillWizard();
    ASSERT_EQ(t.Run(), PipelineOutcome::Done);
    const std::string model = t.folder.File("model.UDM");
    EXPECT_EQ(t.ui.results, (std::vector<std::string>{model + " 20 4 5 mm"}));
    EXPECT_EQ(t.ui.statusCaptions, (std::vector<std::string>{"Status: Sorting and Writing File"}));
    EXPECT_EQ(t.ui.progressCaptions.back(), "100 %");
    EXPECT_TRUE(t.ui.ended);
    EXPECT_TRUE(t.ui.messages.empty());

    std::string ini = t.folder.Read("Undix.INI").value_or("");
    EXPECT_NE(ini.find("\r\n[File]=model.UDM\r\n"), std::string::npos);
    EXPECT_NE(ini.find("\r\n[Language]=ENGLISH\r\n"), std::string::npos);
    EXPECT_NE(ini.find("\r\n[Interpolation]=1\r\n"), std::string::npos);

    std::string bytes = t.folder.Read("model.UDM").value_or("");
    // The first two bytes give the offset of the body, low byte first: 0x34 and 0x01 would make
    // 0x34 + 0x100 = 308. The casts keep a byte above 0x7F from turning negative where char is
    // signed, which would set the high bits of the result.
    std::size_t body = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1])
                                                                  << 8;
    EXPECT_EQ(static_cast<unsigned char>(bytes[body + 47]), 0x11)
        << "geographical, Quorra, 4 Points";

    // The stored base value: the middle of the lowest and the highest
    // separation, as a float.
    float base = 0;
    // Steps over the ellipsoid and the extent to the units byte; the base value follows one byte
    // later.
    const std::size_t units = body + model_format::kBlockOffset + model_format::kEllipsoidBytes +
                              model_format::kExtentBytes;
    std::memcpy(&base, bytes.data() + units + 1, sizeof base);
    // Exact equality is asked for: the middle is taken in double and rounded to float once, so the
    // added 0.0003 m must not have been lost to millimetres on the way.
    EXPECT_EQ(base, static_cast<float>((nodes.front().separation + nodes.back().separation) / 2));

    std::vector<GridNode> points = nodes;
    points.push_back({52.075, 4.15, 0});  // the middle of rows 1-2, columns 1-2
    std::vector<double> values = Separations(t.folder, points);
    ASSERT_EQ(values.size(), points.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(values[i], nodes[i].separation, 0.0005) << "node " << i;
    }
    // Nodes are numbered row by row from 0 with 5 columns, so row 1 holds 5 to 9 and row 2 holds
    // 10 to 14: the cell's corners are 6, 7, 11 and 12. The point is the middle of that cell,
    // where the four weigh the same, so their plain mean is expected.
    double corners =
        nodes[6].separation + nodes[7].separation + nodes[11].separation + nodes[12].separation;
    EXPECT_NEAR(values.back(), corners / 4, 0.001);
}

// "9 Points" is the calculator's 9-point biquadratic method: the model it
// configures answers as method 4 does, not as the 4-point reciprocal distance
// that a configuration written with 3 still runs.
TEST(GenericImport, NinePointsConfiguresTheBiquadraticMethod) {
    GenericImport t;
    t.window.Combo_Interpolation.position = 1;  // "9 Points"
    t.FillWizard();
    ASSERT_EQ(t.Run(), PipelineOutcome::Done);
    std::string ini = t.folder.Read("Undix.INI").value_or("");
    EXPECT_NE(ini.find("\r\n#   3    -> Interpolation by 4 Points ReciprocalDistance\r\n"
                       "#   4    -> Interpolation by 9 Points  (biquadratic) \r\n"
                       "[Interpolation]=4\r\n"),
              std::string::npos)
        << ini;
    // Off the nodes and off the middle of a cell, where the methods differ.
    const std::vector<GridNode> points = {{52.07, 4.13, 0}, {52.11, 4.26, 0}};
    // Taken with the configuration the import wrote, and so before withMethod replaces that file.
    std::vector<double> configured = Separations(t.folder, points);
    // Runs the calculator on the same model with another method number, through a configuration of
    // two entries. The model file stays as it is, so a difference in the answers comes from the
    // configuration.
    auto withMethod = [&](const char* number) {
        t.folder.Write("Undix.INI",
                       std::string("[File]=model.UDM\r\n[Interpolation]=") + number + "\r\n");
        return Separations(t.folder, points);
    };
    // Equal to the last bit, since the same program reads the same model with the same method. The
    // comparison with method 3 then shows that the two points do tell the methods apart.
    EXPECT_EQ(configured, withMethod("4"));
    EXPECT_NE(configured, withMethod("3"));
}

// Leaves out the last node, so 19 points remain where 4 rows of 5 need 20. The single message also
// shows that the overwrite question was not asked, since the grid is checked first. The page list
// shows the user sent back from the wizard to the main window.
TEST(GenericImport, AnIrregularGridIsRefusedBeforeAnythingIsWritten) {
    GenericImport t;
    std::vector<GridNode> nodes = GridNodes();
    nodes.pop_back();
    t.Table(ShuffledTable(nodes));
    t.folder.Write("model.UDM", "an older model");
    t.FillWizard();
    EXPECT_EQ(t.Run(), PipelineOutcome::NotRegular);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].text, "THE GRID IS NOT REGULAR");
    EXPECT_EQ(t.ui.messages[0].title, "ERROR");
    EXPECT_EQ(t.ui.pages,
              (std::vector<std::string>{"hide Form_Reader_3", "show Form_Geoid_model_file"}));
    EXPECT_EQ(t.folder.Read("model.UDM"), "an older model");  // and no overwrite question
    EXPECT_FALSE(t.folder.Exists("Undix.INI"));
    EXPECT_TRUE(t.ui.results.empty());
}

// As many points as rows x columns, but not every node at its own place:
// the first that is not is named, and nothing is written (the older model
// and no configuration stay), back on the main window.
TEST(GenericImport, ANodeMissingOrGivenTwiceOrOutOfPlaceIsNamed) {
    const std::string rule =
        " Every node of the grid must be given once, at its place. Nothing was written.";
    const struct {
        const char* what;
        // Counted from 0, while the messages count rows and columns from 1: node 7 is row 2,
        // column 3 there.
        int node;                    // row 1, column 2 is node 7
        double latitude, longitude;  // where the table gives it
        std::string message;
    } cases[] = {
        {"given at the node before it", 7, 52.05, 4.1,
         "The node at latitude 52.050000, longitude 4.100000 degrees (row 2, column 2 from the "
         "first point) is given twice." +
             rule},
        {"given at the node after it", 7, 52.05, 4.3,
         "The grid's node at latitude 52.050000, longitude 4.200000 degrees (row 2, column 3 from "
         "the first point) is missing." +
             rule},
        {"given between nodes", 7, 52.05, 4.21,
         "The point at latitude 52.050000, longitude 4.210000 degrees lies at no node of the grid "
         "that the first point (latitude 52.000000, longitude 4.000000 degrees) and the spacings "
         "define." +
             rule},
    };
    for (const auto& c : cases) {
        GenericImport t;
        std::vector<GridNode> nodes = GridNodes();
        // Moves node 7 away from its own place, latitude 52.05 and longitude 4.2. The count stays
        // at 20, so a check of rows times columns alone would let the table through. At 4.1 it
        // repeats node 6, and the duplicate is met first. At 4.3 the place 4.2 is found empty
        // before the repeated node 8 is reached, so the gap is named. At 4.21 it is a tenth of the
        // spacing off, too far to be taken for the node.
        nodes[c.node].latitude = c.latitude, nodes[c.node].longitude = c.longitude;
        nodes[c.node].separation += 5;
        t.Table(ShuffledTable(nodes));
        t.folder.Write("model.UDM", "an older model");
        t.FillWizard();
        EXPECT_EQ(t.Run(), PipelineOutcome::NotRegular) << c.what;
        ASSERT_EQ(t.ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(t.ui.messages[0].text, c.message) << c.what;
        EXPECT_EQ(t.ui.messages[0].title, "ERROR") << c.what;
        EXPECT_EQ(t.ui.pages,
                  (std::vector<std::string>{"hide Form_Reader_3", "show Form_Geoid_model_file"}))
            << c.what;
        EXPECT_EQ(t.folder.Read("model.UDM"), "an older model") << c.what;
        EXPECT_FALSE(t.folder.Exists("Undix.INI")) << c.what;
    }
}

// Runs one import per row of the table and checks the outcome, the start of the last message and
// what lies in the folder afterwards. A new case needs its change in the right column: beforeRead
// acts on what "Read" picks up, afterWizard on values that "Read" or the role menus would
// otherwise set again. A model.UDM may exist at the end only where the case itself put it there.
TEST(GenericImport, EveryStopTellsTheUserAndWritesNoConfiguration) {
    using Change = void (*)(GenericImport&);
    const Change none = [](GenericImport&) {};
    struct Case {
        const char* what;
        Change beforeRead;   // on the main window
        Change afterWizard;  // in the shared state, once the wizard is filled
        PipelineOutcome outcome;
        const char* message;  // the start of the last message
        bool modelFile;
    };
    const Case cases[] = {
        {"spacing of 0", [](GenericImport& t) { t.window.Text_Spacing[1].text = "0"; }, none,
         PipelineOutcome::Stopped, "The spacing of the model points is 0 along Y", false},
        {"inverse flattening of 0", none,
         [](GenericImport& t) { t.state.tEllipsoids[kWgs1984Position].InverseFlattening = 0; },
         PipelineOutcome::Stopped, "The ellipsoid WGS 1984 has an inverse flattening of 0", false},
        {"no point accepted", [](GenericImport& t) { t.Table("1;2\n3;4\n"); }, none,
         PipelineOutcome::Stopped, "No point was read from the file", false},
        {"separations beyond 16 bits",
         [](GenericImport& t) {
             std::vector<GridNode> nodes = GridNodes();
             // The range of 4000 m is 400000 cm, while 16 bits tell 65536 values apart, so not
             // even centimetres can hold it.
             nodes[0].separation = -2000, nodes[1].separation = 2000;
             t.Table(ShuffledTable(nodes));
         },
         none, PipelineOutcome::NotWritten, "The model file ", false},
        {"negative spacing", [](GenericImport& t) { t.window.Text_Spacing[0].text = "-0.1"; }, none,
         PipelineOutcome::Stopped,
         "The spacing of the model points along X is not a positive number: no grid can be made "
         "of them.",
         false},
        {"a header line only", [](GenericImport& t) { t.Table("code;lon;lat;N\n"); }, none,
         PipelineOutcome::Stopped, "The points form a grid of 1 row and 1 column:", false},
        {"one node", [](GenericImport& t) { t.Table("P1;4.90;52.40;42.942\n"); }, none,
         PipelineOutcome::Stopped,
         "The points form a grid of 1 row and 1 column: a model needs at least 2 rows and 2 "
         "columns. Nothing was written.",
         false},
        {"one row of nodes",
         [](GenericImport& t) { t.Table("P1;4.90;52.40;42.942\nP2;5.00;52.40;43.120\n"); }, none,
         PipelineOutcome::Stopped, "The points form a grid of 1 row and 2 columns:", false},
        {"overwrite refused, dialog cancelled",
         [](GenericImport& t) {
             t.folder.Write("model.UDM", "an older model");
             t.ui.questionAnswers = {MessageAnswer::No};
         },
         none, PipelineOutcome::Stopped, "The file ", true},
        // Latitudes of 2 to 2.15 degrees read as radians lie beyond the pole,
        // though within the reader's limits of -pi..pi.
        {"degrees read as radians",
         [](GenericImport& t) {
             ChooseAngularUnits(t.window, kAngularRadians);
             std::vector<GridNode> nodes = GridNodes();
             // Latitude 52.0 becomes 2.0, and 2.0 radians are 2.0 * 180 / pi = 114.591559 degrees,
             // the figure in the expected message. Longitudes start at 0.5 radians and give no
             // cause for a refusal of their own.
             for (GridNode& node : nodes) node.latitude -= 50, node.longitude -= 3.5;
             t.Table(ShuffledTable(nodes));
         },
         none, PipelineOutcome::Stopped,
         "Read in the angular units chosen, the points lie from latitude 114.591559 to ", false},
        {"roles missing", none,
         [](GenericImport& t) { t.state.iRoleColumn[kRoleSeparation] = kNoColumn; },
         PipelineOutcome::Stopped, "Assigning Separation to a column", false},
    };
    for (const Case& c : cases) {
        GenericImport t;
        c.beforeRead(t);
        t.FillWizard();
        // Comes after FillWizard because ResetRoles and AssignRole would give the separation its
        // column again.
        c.afterWizard(t);
        EXPECT_EQ(t.Run(), c.outcome) << c.what;
        ASSERT_FALSE(t.ui.messages.empty()) << c.what;
        std::string last = t.ui.messages.back().text;
        // Compares as many characters as the case gives, since some messages go on with a path or
        // with figures that the table leaves out.
        EXPECT_EQ(last.substr(0, std::strlen(c.message)), c.message) << c.what << ": " << last;
        EXPECT_EQ(t.folder.Exists("model.UDM"), c.modelFile) << c.what;
        EXPECT_FALSE(t.folder.Exists("Undix.INI")) << c.what;
        EXPECT_FALSE(t.ui.ended) << c.what;
    }
}

// The separations are judged before the question whether to replace the
// older model: no "Yes" is followed by a refusal.
TEST(GenericImport, AnOlderModelStaysWhenTheNewOneCannotBeWritten) {
    GenericImport t;
    std::vector<GridNode> nodes = GridNodes();
    nodes[0].separation = -2000, nodes[1].separation = 2000;
    t.Table(ShuffledTable(nodes));
    t.folder.Write("model.UDM", "an older model");
    // The answer lies ready so that a question asked too early would be agreed to and the run
    // would go on; the loop below then finds it by its Yes and No buttons.
    t.ui.questionAnswers = {MessageAnswer::Yes};
    t.FillWizard();
    EXPECT_EQ(t.Run(), PipelineOutcome::NotWritten);
    EXPECT_EQ(t.folder.Read("model.UDM"), "an older model");
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().text,
              "The model file " + t.folder.File("model.UDM") +
                  " could not be written: its separations run from -2000.000 m to 2000.000 m, too "
                  "far apart to be stored as 16-bit millimetres or centimetres.");
    for (const RecordingUi::Message& message : t.ui.messages) {
        EXPECT_NE(message.buttons, MessageButtons::YesNo) << "asked: " << message.text;
    }
}

// The real writer, with a stop asked for (an interrupt) during one of its
// calls, or one call answering a failure of its own.
class InterferedWriter : public CardelleBinding {
  public:
    enum Call { Header, Body, Coordinates, Points };
    // With the default answer the chosen call goes through and a stop is requested; with another
    // answer that call fails and no stop is requested. One object thus causes a single kind of
    // interference. The ui is kept by reference and has to outlive the writer.
    InterferedWriter(RecordingUi& ui, Call call, std::int32_t answer = CARDELLE_OK)
        : ui_(ui), call_(call), answer_(answer) {}
    std::int32_t WriteHeaderFileUDM(const std::string& outputFile) override {
        if (Fails(Header)) return answer_;
        return At(Header, CardelleBinding::WriteHeaderFileUDM(outputFile));
    }
    std::int32_t WriteBodyFileUDM(const std::string& outputFile, std::int16_t flags,
                                  std::int32_t n) override {
        if (Fails(Body)) return answer_;
        return At(Body, CardelleBinding::WriteBodyFileUDM(outputFile, flags, n));
    }
    std::int32_t WriteCoordTypeFileUDM(const std::string& outputFile, std::int16_t type,
                                       std::int16_t units, double x1, double y1, double xn,
                                       double yn, double sx, double sy, double offset,
                                       std::int32_t rows, std::int32_t n, const std::string& name,
                                       double a, double f) override {
        if (Fails(Coordinates)) return answer_;
        return At(Coordinates,
                  CardelleBinding::WriteCoordTypeFileUDM(outputFile, type, units, x1, y1, xn, yn,
                                                         sx, sy, offset, rows, n, name, a, f));
    }
    std::int32_t WritePtsFileUDM(const std::string& outputFile, const double* points,
                                 std::int32_t n, double offset) override {
        // Set before the failure check, so a refused call counts as made as well.
        pointsCalled = true;
        if (Fails(Points)) return answer_;
        return At(Points, CardelleBinding::WritePtsFileUDM(outputFile, points, n, offset));
    }
    bool pointsCalled = false;

  private:
    bool Fails(Call call) const { return call == call_ && answer_ != CARDELLE_OK; }
    // The real call's result, with the stop asked for meanwhile.
    std::int32_t At(Call call, std::int32_t result) {
        // The real call was evaluated as the argument and has finished by now, so the pipeline can
        // see the stop when this call returns, with the library's work for it already done.
        if (call == call_) ui_.stopRequested = true;
        return result;
    }
    RecordingUi& ui_;
    Call call_;
    std::int32_t answer_;
};

// A stop before the call that puts the model in place leaves everything as
// it was; one during that call comes too late, and the import completes and
// says so.
TEST(GenericImport, AStopLeavesTheOlderModelOrComesTooLateAndTheImportCompletes) {
    for (auto call : {InterferedWriter::Header, InterferedWriter::Body,
                      InterferedWriter::Coordinates, InterferedWriter::Points}) {
        SCOPED_TRACE(call);
        GenericImport t;
        t.folder.Write("Undix.INI", "older");
        t.folder.Write("model.UDM", "an older model");
        t.ui.questionAnswers = {MessageAnswer::Yes};
        t.FillWizard();
        InterferedWriter writer(t.ui, call);
        // Header, Body and Coordinates come before the model is put in place, so a stop seen after
        // them can still drop the work. After Points the new model stands under its final name,
        // and the run goes on to write Undix.INI, so that model and configuration match.
        if (call != InterferedWriter::Points) {
            EXPECT_EQ(t.Run(writer), PipelineOutcome::Stopped);
            EXPECT_FALSE(writer.pointsCalled);
            EXPECT_EQ(t.folder.Read("model.UDM"), "an older model");
            EXPECT_EQ(t.folder.Read("Undix.INI"), "older");
            EXPECT_TRUE(t.ui.results.empty());
        } else {
            EXPECT_EQ(t.Run(writer), PipelineOutcome::Done);
            EXPECT_NE(t.folder.Read("model.UDM"), "an older model");
            EXPECT_NE(t.folder.Read("Undix.INI"), "older");
            ASSERT_FALSE(t.ui.messages.empty());
            EXPECT_EQ(t.ui.messages.back().text,
                      "The model file " + t.folder.File("model.UDM") +
                          " was already in place when the stop was asked for: the import "
                          "completes.");
            EXPECT_EQ(t.ui.results.size(), 1u);
        }
        EXPECT_EQ(testing_support::TemporaryFilesIn(t.folder), 0);
    }
}

// Every writer call's answer is looked at: a refusal of any of them writes
// nothing, says why, and leaves the older model and configuration.
TEST(GenericImport, AFailureOfAnyWriterCallIsToldAndWritesNothing) {
    const struct {
        InterferedWriter::Call call;
        std::int32_t answer;
        const char* reason;
    } cases[] = {
        {InterferedWriter::Header, CARDELLE_OUT_OF_MEMORY, ": there is not enough memory for it."},
        {InterferedWriter::Body, CARDELLE_BAD_ARGUMENT,
         ": the writer library refused the model's description."},
        {InterferedWriter::Coordinates, CARDELLE_OUT_OF_ORDER,
         ": the writer library's calls came out of order."},
        {InterferedWriter::Points, CARDELLE_FILE_FAILED,
         ": the file could not be written or put in place (a full disk, a file-size limit, a "
         "folder that takes no files)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        GenericImport t;
        t.folder.Write("Undix.INI", "older");
        t.FillWizard();
        InterferedWriter writer(t.ui, c.call, c.answer);
        EXPECT_EQ(t.Run(writer), PipelineOutcome::NotWritten);
        // A refusal ends the sequence, so the last call is reached in the Points case alone.
        EXPECT_EQ(writer.pointsCalled, c.call == InterferedWriter::Points);
        ASSERT_FALSE(t.ui.messages.empty());
        EXPECT_EQ(t.ui.messages.back().text, "The model file " + t.folder.File("model.UDM") +
                                                 " could not be written" + c.reason);
        EXPECT_EQ(t.folder.Read("Undix.INI"), "older");
        EXPECT_FALSE(t.folder.Exists("model.UDM"));
    }
}

// Looks for the library in an empty folder. Building the binding does not fail; the run reports
// the missing library in its one message and ends as Stopped, not as NotWritten.
TEST(GenericImport, AMissingWriterLibraryLeavesNoFileBehind) {
    GenericImport t;
    t.FillWizard();
    TempFolder empty;
    CardelleBinding writer(empty.Path().string());
    EXPECT_EQ(t.Run(writer), PipelineOutcome::Stopped);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].text.find("cannot be loaded"), std::string::npos);
    EXPECT_FALSE(t.folder.Exists("model.UDM"));
    EXPECT_FALSE(t.folder.Exists("Undix.INI"));
}

// Undix.INI that cannot be written (a folder of that name) is found before
// the model is written: no model replaced, every file as it was.
TEST(GenericImport, AConfigurationThatCannotBeWrittenReplacesNoModel) {
    for (bool olderModel : {true, false}) {
        SCOPED_TRACE(olderModel ? "over an older model" : "no model before");
        GenericImport t;
        // A directory under that name keeps a file from being created there, whatever rights the
        // user running the test has.
        fs::create_directory(t.folder.File("Undix.INI"));
        if (olderModel) t.folder.Write("model.UDM", "an older model");
        t.ui.questionAnswers = {MessageAnswer::Yes};
        t.FillWizard();
        const std::map<std::string, std::string> before = t.folder.Contents();
        EXPECT_EQ(t.Run(), PipelineOutcome::NotWritten);
        ASSERT_FALSE(t.ui.messages.empty());
        EXPECT_EQ(t.ui.messages.back().text,
                  "The calculator configuration Undix.INI cannot be written in the working folder "
                  "(a folder of that name, or a folder that takes no files): nothing was written.");
        EXPECT_EQ(t.folder.Contents(), before);
        EXPECT_TRUE(t.ui.results.empty());
    }
}

// A writer whose last call, once the model is in place, leaves a folder
// where Undix.INI is to go: the configuration fails after all.
class ConfigurationTakenWriter : public CardelleBinding {
  public:
    std::int32_t WritePtsFileUDM(const std::string& outputFile, const double* points,
                                 std::int32_t n, double offset) override {
        // The real call goes first: the folder appears after the model is in place and after the
        // pipeline's early look at Undix.INI, so the failure comes at the last step. The bare name
        // lands in the temporary folder because Run has made it the working folder.
        std::int32_t result = CardelleBinding::WritePtsFileUDM(outputFile, points, n, offset);
        fs::create_directory("Undix.INI");
        return result;
    }
};

// Undix.INI failing once the model is in place: the older model goes back
// (or the new one goes, when there was none), every other file as it was.
TEST(GenericImport, AConfigurationThatFailsAtTheEndPutsTheOlderModelBack) {
    for (bool olderModel : {true, false}) {
        SCOPED_TRACE(olderModel ? "over an older model" : "no model before");
        GenericImport t;
        if (olderModel) t.folder.Write("model.UDM", "an older model");
        t.ui.questionAnswers = {MessageAnswer::Yes};
        t.FillWizard();
        // Built before the run from the files that must come back. Where there was no older model
        // the map has no model.UDM, so the comparison also demands that the new one is removed
        // again.
        std::map<std::string, std::string> expected = t.folder.Contents();
        expected["Undix.INI"] = "(folder)";
        ConfigurationTakenWriter writer;
        EXPECT_EQ(t.Run(writer), PipelineOutcome::NotWritten);
        ASSERT_FALSE(t.ui.messages.empty());
        EXPECT_EQ(t.ui.messages.back().text,
                  "The calculator configuration Undix.INI could not be put in place in the "
                  "working folder: the model file " +
                      t.folder.File("model.UDM") + " is as it was before the import.");
        EXPECT_EQ(t.folder.Contents(), expected);
        EXPECT_TRUE(t.ui.results.empty());
    }
}

TEST(GenericImport, ANationalSourceReadsTheFileWithItsConverter) {
    GenericImport t;
    ChooseModelSource(t.window, kItaly);
    // FillWizard is left out: with this source the pipeline follows directly on "Read", and the
    // text table goes to the converter, which cannot make sense of it.
    ASSERT_EQ(ReadButton(t.window, t.state, t.settings, t.ui), Focus{});
    EXPECT_EQ(t.Run(), PipelineOutcome::Stopped);
    EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{"Unable to compute the selected file"}))
        << "a table is no Italian model";
    EXPECT_FALSE(t.folder.Exists("model.UDM"));
}

// The extension starts at the last dot of the file name. A dot in a folder name does not count, so
// /data.v2/MODEL gains .UDM at its end, and of model.tar.gz only the gz is exchanged.
TEST(ProposeOutputFile, ReplacesTheFileNamesExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/MODEL.TXT", "/data/MODEL.UDM"},        {"/data/MODEL", "/data/MODEL.UDM"},
        {"/data.v2/MODEL", "/data.v2/MODEL.UDM"},      {"MODEL.TXT", "MODEL.UDM"},
        {"/data/model.tar.gz", "/data/model.tar.UDM"},
    };
    for (auto [input, proposal] : cases) EXPECT_EQ(ProposeOutputFile(input), proposal) << input;
}

// The expected values add up from parts: geographical gives 0x01 and grid 0x02. With Quorra,
// interpolation 0 adds 0x10 and 2 adds 0x20, so 0x20 + 0x01 = 0x21; interpolation 1 and local side
// 1 together add 0x48, so 0x48 + 0x02 = 0x4A. With Vexil or -1 as instrument those settings are
// left out and the coordinate type alone remains.
TEST(ModelFlags, CarryTheInterpolationAndLocalSideForQuorraOnly) {
    struct Case {
        int coordinateType, instrument, interpolation, localSide;
        std::int16_t flags;
    };
    const Case cases[] = {
        {kGrid, kInstrumentVexil, 1, 1, 0x02},
        {kGrid, kInstrumentQuorra, 1, 1, 0x4A},
        {kGeographical, kInstrumentQuorra, 2, 0, 0x21},
        {kGeographical, kInstrumentQuorra, 0, 0, 0x11},
        {kGeographical, -1, 2, 1, 0x01},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        settings.iInstrumentType = c.instrument;
        settings.iInterpolationIndex = c.interpolation;
        settings.iLocalSide = c.localSide;
        EXPECT_EQ(ModelFlags(c.coordinateType, settings), c.flags);
    }
}

}  // namespace
}  // namespace brivane
