// Every national model source from its file to the calculator: the source is
// chosen on the main window (its preset applies), "Read", the pipeline with
// the real writer library, then the built calculator asked for every node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "calculator_run.hpp"
#include "cardelle_binding.hpp"
#include "main_window_rules.hpp"
#include "model_header.hpp"
#include "pipeline.hpp"
#include "recording_ui.hpp"
#include "sorting.hpp"
#include "source_list.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::CalculatorAt;
using testing_support::CalculatorLine;
using testing_support::TempFolder;

// The model file of each layout, under tests/fixtures/<layout>/.
const std::map<std::string_view, const char*> kModelFileOfLayout = {
    {"netherlands", "model.txt"}, {"norway", "model.bin"},     {"switzerland", "model.txt"},
    {"italy", "model.txt"},       {"la_reunion", "model.txt"}, {"gr", "model.gr"},
    {"poland", "model.txt"},      {"raster", "model.tif"},
};

struct SourceCase {
    int source;
    std::string fixture;  // under tests/fixtures
};

// Every source of a fixed layout, so that a new one is converted here too.
std::vector<SourceCase> NationalSources() {
    std::vector<SourceCase> cases;
    for (int position = 0; position < ModelSourceCount(); ++position) {
        std::string_view layout = ModelSourceAt(position)->layout;
        if (layout.empty()) continue;
        auto file = kModelFileOfLayout.find(layout);
        if (file == kModelFileOfLayout.end()) {
            ADD_FAILURE() << "no model file for the layout " << layout;
            continue;
        }
        cases.push_back({position, std::string(layout) + "/" + file->second});
    }
    return cases;
}

// The cell the calculator takes for a coordinate along one axis: a node's
// coordinate may lie a hair below its grid line, so the cell is found as the
// calculator finds it, not from the node's number.
long CellOf(double coordinate, double minimum, double spacing, long count) {
    double q = (coordinate - minimum) / spacing;
    return q <= 0 ? 0 : std::min(static_cast<long>(q), count - 1);
}

// The rows and columns around a cell that the configured method reads:
// "16 Points" is the 4 x 4 bicubic stencil, "4 Points" (bilinear, which the
// other presets choose) the cell's four corners.
std::pair<long, long> StencilReach(const std::string& interpolation) {
    return interpolation == "16 Points" ? std::pair{-1L, 2L} : std::pair{0L, 1L};
}

// What the calculator must give at node `k` of the sorted grid: its
// separation, or 32767 when a node of the method's stencil around the cell
// it lies in (the nearest edge node standing in beyond the grid) has no
// value. A point on its node's grid lines takes no weight from the nodes
// around it, so their values do not matter then: that holds for a node whose
// coordinates lie on its lines to a small fraction of the spacing (a
// converter that rounds its degrees otherwise than the spacing gives nodes
// a hair off them), not for one off them by a ten-thousandth of a spacing;
// between the two, either answer is right (nothing is returned).
std::optional<double> ExpectedAtNode(const SharedState& state, long k, long rows, long columns) {
    const PointTable& points = state.dPoints;
    const double separation = points.At(kFieldSeparation, k);
    double x = points.At(kFieldX, k), y = points.At(kFieldY, k);
    long r = CellOf(y, points.At(kFieldY, 1), state.dSpacingY, rows);
    long c = CellOf(x, points.At(kFieldX, 1), state.dSpacingX, columns);
    auto [first, last] = StencilReach(state.sInterpolation);
    auto clamp = [](long i, long count) { return std::clamp(i, 0L, count - 1); };
    bool emptyNearby = false;
    for (long dr = first; dr <= last; ++dr) {
        for (long dc = first; dc <= last; ++dc) {
            long node = clamp(r + dr, rows) * columns + clamp(c + dc, columns) + 1;
            emptyNearby |= points.At(kFieldSeparation, node) == kNoSeparation;
        }
    }
    if (separation == kNoSeparation || !emptyNearby)
        return emptyNearby ? kNoSeparation : separation;
    // How far the node lies off its lines, in spacings: the calculator takes
    // a point within 1e-5 of a spacing as on the line.
    auto off = [](double coordinate, double minimum, double spacing, long index) {
        return std::fabs(coordinate - (minimum + static_cast<double>(index) * spacing)) / spacing;
    };
    long row = (k - 1) / columns, column = (k - 1) % columns;
    double most = std::max(off(x, points.At(kFieldX, 1), state.dSpacingX, column),
                           off(y, points.At(kFieldY, 1), state.dSpacingY, row));
    if (most <= 1e-6) return separation;
    if (most >= 1e-4) return kNoSeparation;
    return std::nullopt;
}

std::vector<double> CalculatorAtNodes(const TempFolder& folder, const SharedState& state) {
    std::string input;
    for (long k = 1; k <= state.dPoints.UpperBound(); ++k) {
        double x = state.dPoints.At(kFieldX, k), y = state.dPoints.At(kFieldY, k);
        // Geographical models take latitude first, grid models easting first.
        bool geographical = state.iCoordinateType == kGeographical;
        input += CalculatorLine(geographical ? y : x, geographical ? x : y);
    }
    return CalculatorAt(folder, UNDIX_PROGRAM, input);
}

// The base value and units code the model file stores: the middle of the
// nodes' lowest and highest separations rounded down to the millimetre, as
// a float; millimetres when the highest lies at most 32 m above it.
void ExpectTheBaseValueOfTheNodes(const std::string& model, const PointTable& points) {
    double lowest = INFINITY, highest = -INFINITY;
    for (long k = 1; k <= points.UpperBound(); ++k) {
        const double separation = points.At(kFieldSeparation, k);
        if (separation == kNoSeparation) continue;
        lowest = std::min(lowest, separation), highest = std::max(highest, separation);
    }
    const double base = std::floor((lowest + highest) / 2 * 1000) / 1000;
    std::FILE* file = std::fopen(model.c_str(), "rb");
    ASSERT_NE(file, nullptr) << model;
    model_format::CheckedReader reader(file);
    model_format::ModelHeader header;
    ASSERT_EQ(model_format::ReadModelHeader(reader, header), model_format::HeaderFault::None);
    EXPECT_EQ(header.baseValue, static_cast<float>(base)) << lowest << " to " << highest;
    EXPECT_EQ(header.unitsCode, highest - base <= 32 ? 1 : 2);
}

// The source chosen on the main window and its fixture as the chosen file,
// in a folder of its own; "Read" is the test's.
struct NationalRun {
    explicit NationalRun(const SourceCase& c) {
        std::string input = folder.File(fs::path(c.fixture).filename().string());
        fs::copy_file(fs::path(FIXTURES) / c.fixture, input);
        LoadMainWindow(window, state);
        ChooseModelSource(window, c.source);
        window.sChosenFile = input;
    }
    TempFolder folder;
    SharedState state;
    MainWindowRecord window;
    RecordingUi ui;
    WindowSettings settings;
};

// "Read", the pipeline with the real writer library, then the calculator at
// every node of the model: each gives back its separation, or no value as the
// method's stencil says.
void ExpectTheCalculatorGivesBackTheNodes(NationalRun& run) {
    TempFolder& folder = run.folder;
    SharedState& state = run.state;
    RecordingUi& ui = run.ui;
    ASSERT_EQ(ReadButton(run.window, state, run.settings, ui), Focus{});
    CardelleBinding writer;
    {
        testing_support::WorkingFolder here(folder.Path());
        ASSERT_EQ(RunPipeline(state, run.settings, ui, writer), PipelineOutcome::Done)
            << (ui.messages.empty() ? "" : ui.messages.back().text);
    }
    ASSERT_EQ(ui.results.size(), 1u);
    EXPECT_TRUE(folder.Exists("Undix.INI"));
    if (ModelSourceAt(run.settings.iModelSource)->openRows != nullptr) {
        // Streamed without a point table: the nodes to check against are
        // read into one by the same source.
        RecordingUi quiet;
        double offset = 0;
        int unitsCode = 0;
        ASSERT_TRUE(ReaderFor(run.settings.iModelSource)(state, run.settings, quiet,
                                                         state.sInputFile, offset, unitsCode));
    }

    const PointTable& points = state.dPoints;
    const long n = points.UpperBound();
    ExpectTheBaseValueOfTheNodes(ui.results[0].substr(0, ui.results[0].find(' ')), points);
    long rows = *GridCount(points.At(kFieldY, 1), points.At(kFieldY, n), state.dSpacingY);
    long columns = n / rows;
    std::vector<double> values = CalculatorAtNodes(folder, state);
    ASSERT_EQ(static_cast<long>(values.size()), n);
    for (long k = 1; k <= n; ++k) {
        // Stored to the millimetre: a value ending in half a millimetre
        // comes back half a millimetre off.
        std::optional<double> expected = ExpectedAtNode(state, k, rows, columns);
        if (!expected && values[k - 1] == kNoSeparation) continue;
        EXPECT_NEAR(values[k - 1], expected.value_or(points.At(kFieldSeparation, k)), 0.0005 + 1e-9)
            << "node " << k;
    }
}

TEST(NationalSources, EachConvertsItsFileIntoAModelTheCalculatorReadsBack) {
    const std::vector<SourceCase> sources = NationalSources();
    ASSERT_GE(sources.size(), 8u);
    for (const SourceCase& c : sources) {
        SCOPED_TRACE(ModelSourceAt(c.source)->caption);
        NationalRun run(c);
        ExpectTheCalculatorGivesBackTheNodes(run);
    }
}

// A model whose lowest and highest separations sum to 0 (from -7.5 m to
// +7.5 m, or all zeros) is a model like any other: the fixture of the
// La Reunion layout with such values, from its file to the calculator.
TEST(NationalSources, ARangeWhoseEndsSumToZeroBecomesAModel) {
    int position = 0;
    while (ModelSourceAt(position)->layout != "la_reunion") ++position;
    const SourceCase source{position, "la_reunion/model.txt"};
    const std::pair<const char*, double> cases[] = {{"-7.5 to 7.5", 15.0 / 39}, {"zeros", 0}};
    for (auto [what, step] : cases) {
        SCOPED_TRACE(what);
        NationalRun run(source);
        // The fixture's three header lines, then its 4 rows of 10 nodes.
        const std::string fixture = run.folder.Read("model.txt").value_or("");
        std::size_t header = 0;
        for (int line = 0; line < 3; ++line) header = fixture.find('\n', header) + 1;
        std::string text = fixture.substr(0, header);
        for (int node = 0; node < 40; ++node) {
            char value[32];
            std::snprintf(value, sizeof value, "%.4f", step == 0 ? 0.0 : -7.5 + step * node);
            text += value;
            int column = node % 10;  // each row on lines of at most 8 values
            text += column == 9 || column % 8 == 7 ? "\n" : " ";
        }
        run.folder.Write("model.txt", text);
        ExpectTheCalculatorGivesBackTheNodes(run);
        EXPECT_TRUE(run.ui.messages.empty());
    }
}

// "Cancel" or "< Back" while a national converter runs: the converter stops at
// its next progress call (a small file may end before it makes one; then the
// pipeline stops after the read), nothing is written, the main window comes
// back when the converter stopped itself.
TEST(NationalSources, EachStopsWhenTheUserAsksDuringTheConversion) {
    for (const SourceCase& c : NationalSources()) {
        SCOPED_TRACE(ModelSourceAt(c.source)->caption);
        NationalRun run(c);
        TempFolder& folder = run.folder;
        SharedState& state = run.state;
        WindowSettings& settings = run.settings;
        RecordingUi& ui = run.ui;
        ASSERT_EQ(ReadButton(run.window, state, settings, ui), Focus{});
        ui.pages.clear();
        ui.stopRequested = true;
        CardelleBinding writer;
        testing_support::WorkingFolder here(folder.Path());
        EXPECT_EQ(RunPipeline(state, settings, ui, writer), PipelineOutcome::Stopped);
        EXPECT_LE(ui.pendingEvents, 1) << "the converter went on after the stop";
        EXPECT_TRUE(ui.messages.empty());
        if (ui.pendingEvents == 1) {
            EXPECT_EQ(ui.pages, (std::vector<std::string>{"hide Form_Reader_3",
                                                          "show Form_Geoid_model_file"}));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
            << "only the input file may be there";
    }
}

}  // namespace
}  // namespace brivane
