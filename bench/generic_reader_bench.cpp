// Times the generic text reader on a generated 1,000,000-line table (code,
// longitude, latitude, separation in decimal degrees, ";"-separated) beside a
// baseline that only reads the same file's lines twice, as the reader's two
// passes do. Prints both and their ratio.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "column_roles.hpp"
#include "generic_reader.hpp"
#include "import_setup.hpp"
#include "text_file.hpp"
#include "timing.hpp"

namespace {

using bench::BestOf3;

// The node arithmetic in WriteTable splits this into 1000 rows of 1000 nodes, so changing it
// changes the grid's shape.
constexpr long kLines = 1000000;

void WriteTable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A fixed seed gives the same separations, and so the same file, on each run of the benchmark.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> wobble(-0.5, 0.5);
    for (long i = 0; i < kLines; ++i) {
        // Longitude runs fastest, and the integer division moves to the next row every 1000 lines:
        // i = 2003 gives longitude 4.006 and latitude 51.002.
        double lon = 4.0 + (i % 1000) * 0.002, lat = 51.0 + (i / 1000) * 0.001;
        std::fprintf(file, "PT%07ld;%.6f;%.6f;%.4f\r\n", i, lon, lat, 43 + wobble(random));
    }
    std::fclose(file);
}

// Adds up the non-empty lines of both passes, so each such line counts twice in the result.
long ReadLinesTwice(const std::string& path) {
    brivane::TextFile file;
    file.Open(path);
    long lines = 0;
    std::string_view line;
    for (int pass = 0; pass < 2; ++pass) {
        file.Seek(0);
        while (file.ReadLine(line)) lines += !line.empty();
    }
    return lines;
}

}  // namespace

int main() {
    std::string path = (std::filesystem::temp_directory_path() / "generic_bench.txt").string();
    WriteTable(path);
    long lines = 0;
    double baseline = BestOf3([&] { lines = ReadLinesTwice(path); });

    brivane::SharedState state;
    brivane::WindowSettings settings;
    settings.iAngularUnits = brivane::kAngularDecimalDegrees;
    state.iCoordinateType = brivane::kGeographical;
    // The column roles must follow the field order WriteTable prints.
    bench::UseCodeLongitudeLatitudeSeparation(state);
    bench::SilentUi ui;
    double offset = 0;
    int units = 0;
    // Holds the last run's outcome only; a failed read is printed as FAILED but leaves the exit
    // status at 0.
    bool read = false;
    double reader =
        BestOf3([&] { read = ReadGenericTextFile(state, settings, ui, path, offset, units); });

    std::printf("Generic text reader, %ld lines (%.0f MB), best of 3 runs\n", kLines,
                std::filesystem::file_size(path) / 1e6);
    std::printf("  baseline (lines read twice) %7.3f s   (%ld lines)\n", baseline, lines);
    std::printf("  ReadGenericTextFile         %7.3f s   (%ld points, %s)\n", reader,
                state.dPoints.UpperBound(), read ? "read" : "FAILED");
    // The unrounded ratio is compared, so 3.004 prints as 3.00 and still counts as missed.
    std::printf("  ratio %.2f, goal <= 3%s\n", reader / baseline,
                reader / baseline > 3 ? " MISSED" : "");
    // Removed only now because the report above asks for the file's size.
    std::filesystem::remove(path);
    return 0;
}
