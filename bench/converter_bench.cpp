// Times two national converters on generated full-size files, each beside a
// baseline that only reads the same file into a table of the point table's
// layout (four doubles per point, the value third): a Switzerland row-per-line
// file of 361 x 241 values, and a Norway binary grid of 1,000 x 1,000 nodes.
// The converters do the same plus their work: positions, units, no-value
// codes, extremes.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "converters.hpp"
#include "import_setup.hpp"
#include "text_file.hpp"
#include "timing.hpp"

namespace {

namespace fs = std::filesystem;
using bench::BestOf3;

void WriteSwitzerland(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "Swiss geoid, 361 x 241 values\r\n");
    for (int r = 0; r < 241; ++r) {
        for (int c = 0; c < 361; ++c) std::fprintf(file, " %.3f", 47.5 + 0.01 * r - 0.004 * c);
        std::fprintf(file, "\r\n");
    }
    std::fclose(file);
}

void PutLittleEndian(std::FILE* file, const void* value, std::size_t size) {
    unsigned char bytes[8];
    std::memcpy(bytes, value, size);  // this machine is little-endian, as the layout
    std::fwrite(bytes, 1, size, file);
}

void WriteNorway(const std::string& path, int rows, int columns) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::int32_t magic = 777, kind = 0, ellipsoid = 1, zone = 0;
    const double header[6] = {58.0, 58.0 + (rows - 1) * 0.01, 5.0, 5.0 + (columns - 1) * 0.02, 0.01,
                              0.02};
    PutLittleEndian(file, &magic, 4);
    for (double value : header) PutLittleEndian(file, &value, 8);
    for (std::int32_t value : {kind, ellipsoid, zone}) PutLittleEndian(file, &value, 4);
    int blocks = (columns + 15) / 16;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < blocks * 16; ++c) {
            float value = c < columns ? 40.0f + 0.001f * static_cast<float>(r + c) : 0.0f;
            PutLittleEndian(file, &value, 4);
        }
    }
    std::fclose(file);
}

// A table of the point table's layout that values are read into.
struct ValueTable {
    std::vector<double> entries;
    void Add(double value) { entries.insert(entries.end(), {0.0, 0.0, value, 0.0}); }
};

// Every blank-separated value of every line parsed into a table.
std::size_t ReadValues(const std::string& path) {
    brivane::TextFile file;
    file.Open(path);
    ValueTable values;
    std::string_view line;
    while (file.ReadLine(line)) {
        const char* p = line.data();
        const char* end = p + line.size();
        while (p < end) {
            while (p < end && *p == ' ') ++p;
            double value;
            auto [stop, error] = std::from_chars(p, end, value);
            if (error != std::errc{}) break;  // the title line
            values.Add(value);
            p = stop;
        }
    }
    return values.entries.size();
}

// The header, then every row's blocks, each node's float decoded into a
// table.
double ReadFloats(const std::string& path, int rows, int columns) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 64, SEEK_SET);
    const int blocks = (columns + 15) / 16;
    std::vector<unsigned char> row(static_cast<std::size_t>(blocks) * 16 * 4);
    ValueTable values;
    values.entries.reserve(static_cast<std::size_t>(rows) * columns * 4);
    for (int r = 0; r < rows; ++r) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) break;
        for (int c = 0; c < columns; ++c) {
            float value;
            std::memcpy(&value, &row[static_cast<std::size_t>(c) * 4], 4);
            values.Add(value);
        }
    }
    std::fclose(file);
    return values.entries.back();
}

void Report(const char* what, double baseline, double converter, long points) {
    double ratio = converter / baseline;
    std::printf(
        "  %-34s baseline %6.3f s, converter %6.3f s (%ld points), ratio %.2f, goal <= 3%s\n", what,
        baseline, converter, points, ratio, ratio > 3 ? " MISSED" : "");
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path();
    const std::string swiss = (folder / "bench_switzerland.txt").string();
    const std::string norway = (folder / "bench_norway.bin").string();
    WriteSwitzerland(swiss);
    WriteNorway(norway, 1000, 1000);

    bench::SilentUi ui;
    brivane::SharedState state;
    brivane::WindowSettings settings;
    double offset = 0;
    int units = 0;
    std::printf("National converters, best of 3 runs\n");

    state.dSpacingX = state.dSpacingY = 1000;
    double swissBaseline = BestOf3([&] { ReadValues(swiss); });
    double swissConverter = BestOf3(
        [&] { brivane::ConvertFileSwitzerland(state, settings, ui, swiss, offset, units); });
    Report("Switzerland, 361 x 241 values", swissBaseline, swissConverter,
           state.dPoints.UpperBound());

    double norwayBaseline = BestOf3([&] { ReadFloats(norway, 1000, 1000); });
    double norwayConverter =
        BestOf3([&] { brivane::ConvertFileNorway(state, settings, ui, norway, offset, units); });
    Report("Norway, 1000 x 1000 nodes", norwayBaseline, norwayConverter,
           state.dPoints.UpperBound());

    fs::remove(swiss);
    fs::remove(norway);
    return 0;
}
