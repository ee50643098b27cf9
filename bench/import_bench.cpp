// Times the whole import of a generic text model (1,000 x 1,000 nodes, lines
// shuffled) into a model file, set up as the main window and the wizard would,
// beside GDAL's gdal_translate turning the same grid, given as sorted XYZ
// text, into a GTX file. Prints both and the ratio ours/GDAL.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cardelle_binding.hpp"
#include "column_roles.hpp"
#include "import_setup.hpp"
#include "main_window_rules.hpp"
#include "pipeline.hpp"
#include "timing.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 1000;
constexpr int kRows = 1000;
constexpr int kRuns = 3;
constexpr char kInput[] = "model.txt";
constexpr char kOutput[] = "model.UDM";  // the output the pipeline proposes
constexpr char kXyz[] = "grid.xyz";
constexpr char kGtx[] = "grid.gtx";
constexpr char kGdalCommand[] = "gdal_translate -q -of GTX grid.xyz grid.gtx";

struct Node {
    char lon[16], lat[16], separation[16];
};

// Node (column c, row r) as both files print it.
Node MakeNode(int c, int r) {
    Node node;
    double separation = 43 + 1.5 * std::sin(c * 0.006) * std::cos(r * 0.004) + 0.0005 * c;
    std::snprintf(node.lon, sizeof node.lon, "%.3f", 4.0 + c * 0.002);
    std::snprintf(node.lat, sizeof node.lat, "%.3f", 51.0 + r * 0.001);
    std::snprintf(node.separation, sizeof node.separation, "%.4f", separation);
    return node;
}

// The generic text with the nodes in shuffled order, and the XYZ text sorted
// by latitude, then longitude, as GDAL's XYZ driver needs it.
void WriteInputs() {
    std::vector<int> order(kColumns * kRows);
    std::iota(order.begin(), order.end(), 0);
    std::FILE* xyz = std::fopen(kXyz, "wb");
    for (int i : order) {
        Node node = MakeNode(i % kColumns, i / kColumns);
        std::fprintf(xyz, "%s %s %s\n", node.lon, node.lat, node.separation);
    }
    std::fclose(xyz);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::FILE* text = std::fopen(kInput, "wb");
    for (int i : order) {
        Node node = MakeNode(i % kColumns, i / kColumns);
        std::fprintf(text, "P%07d;%s;%s;%s\r\n", i, node.lon, node.lat, node.separation);
    }
    std::fclose(text);
}

// The main window's entries, "Read", the wizard's choices, then "Finish".
brivane::PipelineOutcome Import(const std::string& input) {
    brivane::MainWindowRecord window;
    brivane::SharedState state;
    brivane::WindowSettings settings;
    bench::SilentUi ui;
    brivane::LoadMainWindow(window, state);
    brivane::ChooseAngularUnits(window, brivane::kAngularDecimalDegrees);
    window.Text_Spacing[brivane::kUpperRow].text = "0.002";
    window.Text_Spacing[brivane::kLowerRow].text = "0.001";
    window.sChosenFile = input;
    if (brivane::ReadButton(window, state, settings, ui) != brivane::Focus{}) {
        return brivane::PipelineOutcome::Stopped;
    }
    bench::UseCodeLongitudeLatitudeSeparation(state);
    brivane::CardelleBinding writer;
    return brivane::RunPipeline(state, settings, ui, writer);
}

// Keeps in `best` the fewest seconds `run` has taken; false from `run` ends
// the benchmark.
bool Time(const std::function<bool()>& run, double& best) {
    bool ok = false;
    best = std::min(best, bench::SecondsOf([&] { ok = run(); }));
    return ok;
}

bool RunImport(const std::string& input) {
    brivane::PipelineOutcome outcome = Import(input);
    if (outcome == brivane::PipelineOutcome::Done) return true;
    std::fprintf(stderr, "import_bench: the import ended with outcome %d, not Done\n",
                 static_cast<int>(outcome));
    return false;
}

bool RunGdal() {
    if (std::system(kGdalCommand) == 0) return true;
    std::fprintf(stderr, "import_bench: \"%s\" failed\n", kGdalCommand);
    return false;
}

bool Exists(const char* name) {
    if (fs::is_regular_file(name) && fs::file_size(name) > 0) return true;
    std::fprintf(stderr, "import_bench: %s was not written\n", name);
    return false;
}

void Report(double ours, double gdal) {
    double ratio = ours / gdal;
    std::printf("Whole import, %d x %d node model (%d lines, %.0f MB), best of %d runs\n", kColumns,
                kRows, kColumns * kRows, fs::file_size(kInput) / 1e6, kRuns);
    std::printf("  gdal_translate, sorted XYZ to GTX  %7.3f s\n", gdal);
    std::printf("  Brivane import, shuffled lines     %7.3f s   (sorting included)\n", ours);
    std::printf("  ratio ours/GDAL %.2f, goal < 1%s\n", ratio, ratio < 1 ? "" : " MISSED");
}

// Interleaved rounds, so that a change in machine load touches both alike.
int Compare() {
    WriteInputs();
    const std::string input = (fs::current_path() / kInput).string();
    double ours = 1e9, gdal = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        if (!Time([&] { return RunImport(input); }, ours)) return 1;
        if (!Time(RunGdal, gdal)) return 1;
    }
    if (!Exists(kOutput) || !Exists(kGtx)) return 1;
    Report(ours, gdal);
    return 0;
}

}  // namespace

int main() {
    // A folder of its own: the pipeline writes Undix.INI into the working folder.
    std::string folder = (fs::temp_directory_path() / "import_bench.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("import_bench: temporary folder");
        return 1;
    }
    int status = Compare();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    return status;
}
