// The calculator against PROJ at the edges of a model: the same small grid
// written as a model file and, through GDAL, as a GTX file that PROJ's cct
// reads with vgridshift; both must agree to 1 mm across 180 degrees, at
// longitudes given whole turns away, and on grid lines beside a node
// without a value (where PROJ gives one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_run.hpp"
#include "model_bytes.hpp"
#include "raster_writer.hpp"
#include "run_program.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::ModelBytes;
using testing_support::TempFolder;

constexpr double kRadians = 3.14159265358979323846 / 180;
constexpr int kRows = 4, kColumns = 5;
constexpr double kStep = 0.1;  // degrees

// Raw millimetres of node (r, c), rows from the south; 32767 for none.
using Values = std::vector<std::vector<int>>;

Values Uneven() {
    Values values(kRows, std::vector<int>(kColumns));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) values[r][c] = ((r * 7 + c * 13) % 11) * 137 - 600;
    }
    return values;
}

// The model file of nodes from (lat0, lon0) degrees, in radians.
ModelBytes Model(double lat0, double lon0, const Values& values) {
    ModelBytes model;
    model.flags = 0x01;
    model.rowMin = lat0 * kRadians, model.columnMin = lon0 * kRadians;
    model.rowSpacing = model.columnSpacing = kStep * kRadians;
    model.rowMax = model.rowMin + (kRows - 1) * model.rowSpacing;
    model.columnMax = model.columnMin + (kColumns - 1) * model.columnSpacing;
    model.columns = kColumns;
    model.basevalue = 40;
    for (const auto& row : values) {
        for (int value : row) model.values.push_back(static_cast<std::int16_t>(value));
    }
    return model;
}

// The same nodes as a GTX file (north up, pixel corners half a step out).
void WriteGtx(const std::string& path, double lat0, double lon0, const Values& values) {
    testing_support::RasterFile gtx;
    gtx.driver = "GTX";
    gtx.width = kColumns, gtx.height = kRows;
    double north = lat0 + (kRows - 1) * kStep;
    gtx.transform = {lon0 - kStep / 2, kStep, 0, north + kStep / 2, 0, -kStep};
    gtx.noData = -88.8888;
    gtx.value = [&values](int c, int r) {
        int raw = values[kRows - 1 - r][c];
        return raw == 32767 ? -88.8888 : raw / 1000.0 + 40;
    };
    testing_support::WriteRaster(path, gtx);
}

std::string ProgramOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (std::filesystem::exists(candidate)) return candidate.string();
    }
    return "";
}

// PROJ's separation at (latitude, longitude) in degrees; nothing where it
// has none.
std::vector<std::optional<double>> ProjAt(const TempFolder& folder, const std::string& grid,
                                          const std::vector<std::pair<double, double>>& places) {
    const std::string cct = ProgramOnPath("cct");
    EXPECT_FALSE(cct.empty()) << "PROJ's cct is not installed (proj-bin)";
    std::string points;
    for (auto [lat, lon] : places) {
        char line[96];
        std::snprintf(line, sizeof line, "%.12f %.12f 0 0\n", lon, lat);
        points += line;
    }
    folder.Write("places.txt", points);
    auto run = testing_support::RunProgramWithArguments(
        folder.Path().string(), cct,
        {"-d", "6", "+proj=vgridshift", "+grids=" + grid, "+multiplier=1", "places.txt"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::optional<double>> heights;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# Record", 0) == 0) {
            heights.emplace_back(std::nullopt);
        } else if (line.rfind(" (", 0) != 0) {
            std::istringstream fields(line);
            double lon, lat, z;
            if (fields >> lon >> lat >> z) heights.emplace_back(z);
        }
    }
    return heights;
}

// Undix's bilinear separations at the same places, given in radians.
std::vector<double> UndixAt(const TempFolder& folder,
                            const std::vector<std::pair<double, double>>& places) {
    folder.Write("Undix.INI", std::string("[File]=M.UDM\n[Interpolation]=1\n"));
    std::string input;
    for (auto [lat, lon] : places) {
        input += testing_support::CalculatorLine(lat * kRadians, lon * kRadians);
    }
    return testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
}

// Compares at every place where PROJ has a value (at every place when
// `projEverywhere`); returns how many places were compared.
int ExpectAgreement(double lat0, double lon0, const Values& values,
                    const std::vector<std::pair<double, double>>& places, bool projEverywhere) {
    TempFolder folder;
    folder.Write("M.UDM", Model(lat0, lon0, values).Bytes());
    WriteGtx(folder.File("M.gtx"), lat0, lon0, values);
    std::vector<std::optional<double>> proj = ProjAt(folder, folder.File("M.gtx"), places);
    std::vector<double> ours = UndixAt(folder, places);
    EXPECT_EQ(proj.size(), places.size());
    EXPECT_EQ(ours.size(), places.size());
    if (proj.size() != places.size() || ours.size() != places.size()) return 0;
    int compared = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(::testing::Message()
                     << "latitude " << places[i].first << ", longitude " << places[i].second);
        if (!proj[i]) {
            EXPECT_FALSE(projEverywhere) << "PROJ has no value here";
            continue;
        }
        EXPECT_NEAR(ours[i], *proj[i], 0.001);
        ++compared;
    }
    return compared;
}

TEST(ProjAgreement, AcrossTheAntimeridianAndWholeTurnsAway) {
    // Longitudes 179.8 to 180.2 degrees.
    const std::vector<std::pair<double, double>> places = {
        {10.05, 179.85},  {10.12, 179.97},  {10.12, 180.03}, {10.25, 180.17},
        {10.12, -179.97}, {10.25, -179.83}, {10.05, 539.85}, {10.05, 179.85 - 360}};
    EXPECT_EQ(ExpectAgreement(10, 179.8, Uneven(), places, true), static_cast<int>(places.size()));
}

TEST(ProjAgreement, OnGridLinesBesideANodeWithoutValue) {
    Values values = Uneven();
    values[1][2] = 32767;  // a coast
    // Nodes and lines through row 1 and column 2 around the empty node, the
    // degrees turned into radians with whatever rounding that brings.
    const std::vector<std::pair<double, double>> places = {
        {52.1, 4.1},  {52.1, 4.3},  {52.0, 4.2},  {52.2, 4.2},  {52.1, 4.05},
        {52.1, 4.35}, {52.05, 4.1}, {52.15, 4.3}, {52.25, 4.2}, {52.0, 4.25}};
    // PROJ gives a value on the lines and nodes beside the empty node.
    EXPECT_GE(ExpectAgreement(52, 4, values, places, false), 6);
}

}  // namespace
