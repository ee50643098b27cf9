// Writes a benchmark folder: a grid model of 1200 x 1000 nodes through the
// Cardelle writer calls, INPUT.USR with random points inside it, and one
// sub-folder per interpolation method holding an Undix.INI for that method
// and links to the shared model and point files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cardelle.h"

namespace fs = std::filesystem;

namespace {

// UTM-like coordinates in metres; more columns than rows, so that swapped
// axes cannot go unnoticed.
constexpr int32_t kColumns = 1200, kRows = 1000;
constexpr double kEasting0 = 400000, kNorthing0 = 4400000, kSpacing = 100;
constexpr double kEastingN = kEasting0 + (kColumns - 1) * kSpacing;
constexpr double kNorthingN = kNorthing0 + (kRows - 1) * kSpacing;
constexpr double kOffset = 40;  // the separations stay within 6 m of it
constexpr char kModelName[] = "BENCH.UDM";
constexpr char kInputName[] = "INPUT.USR";

struct Method {
    const char* folder;
    int number;
};
constexpr Method kMethods[] = {
    {"bilinear", 1}, {"bicubic", 2}, {"reciprocal", 3}, {"biquadratic", 4}};

// Pair spellings "%lf %lf" accepts; most points use the first one.
constexpr const char* kPairFormats[] = {"%.3f %.3f\n",  "+%.3f\t+%.3f\n",     "%.9e %.9e\n",
                                        "%.3f\n%.3f\n", "  %.4f \t %.2f\r\n", "%.3f %.3f "};

// A smooth separation surface: long waves of a few metres plus a short ripple.
double Separation(double easting, double northing) {
    constexpr double kTurn = 2 * std::numbers::pi;
    double x = (easting - kEasting0) / (kEastingN - kEasting0);
    double y = (northing - kNorthing0) / (kNorthingN - kNorthing0);
    return kOffset + 3 * std::sin(kTurn * (1.5 * x + 0.3 * y)) + 2 * std::cos(kTurn * 2.2 * y) +
           0.4 * std::sin(kTurn * 9 * x) * std::cos(kTurn * 7 * y);
}

int WriteModel(const fs::path& path) {
    const int32_t n = kColumns * kRows;
    // 4 doubles per point, point 0 unused; sorted by northing, then easting.
    std::vector<double> points(4 * (static_cast<std::size_t>(n) + 1), 0.0);
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            std::size_t k = 1 + static_cast<std::size_t>(row) * kColumns + column;
            points[4 * k] = kEasting0 + column * kSpacing;
            points[4 * k + 1] = kNorthing0 + row * kSpacing;
            points[4 * k + 2] = Separation(points[4 * k], points[4 * k + 1]);
        }
    }
    const std::string file = path.string();
    const int16_t grid = 2, millimetres = 1;
    WriteHeaderFileUDM(file.c_str());
    WriteBodyFileUDM(file.c_str(), grid, n);
    WriteCoordTypeFileUDM(file.c_str(), grid, millimetres, kEasting0, kNorthing0, kEastingN,
                          kNorthingN, kSpacing, kSpacing, kOffset, kRows, n, "", 0, 0);
    return WritePtsFileUDM(file.c_str(), points.data(), n, kOffset);
}

bool WriteInput(const fs::path& path, long count) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> easting(kEasting0, kEastingN);
    std::uniform_real_distribution<double> northing(kNorthing0, kNorthingN);
    std::uniform_int_distribution<int> spelling(-14, 5);
    for (long i = 0; i < count; ++i) {
        double e = easting(random);
        double n = northing(random);
        int format = std::max(spelling(random), 0);
        std::fprintf(file, kPairFormats[format], e, n);
    }
    return std::fclose(file) == 0;
}

void WriteMethodFolders(const fs::path& folder) {
    for (const Method& method : kMethods) {
        const fs::path working = folder / method.folder;
        fs::create_directories(working);
        for (const char* name : {kModelName, kInputName}) {
            fs::remove(working / name);
            fs::create_symlink(fs::path("..") / name, working / name);
        }
        std::ofstream(working / "Undix.INI")
            << "[File]=" << kModelName << "\n[Language]=ENGLISH\n[Interpolation]=" << method.number
            << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_bench_data FOLDER [POINTS]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const long count = argc == 3 ? std::atol(argv[2]) : 1000000;
    try {
        fs::create_directories(folder);
        if (int result = WriteModel(folder / kModelName); result != CARDELLE_OK) {
            std::cerr << "make_bench_data: writing the model failed (" << result << ")\n";
            return 1;
        }
        if (!WriteInput(folder / kInputName, count)) {
            std::cerr << "make_bench_data: writing " << kInputName << " failed\n";
            return 1;
        }
        WriteMethodFolders(folder);
    } catch (const fs::filesystem_error& error) {
        std::cerr << "make_bench_data: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
