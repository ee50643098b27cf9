// "Raster grid" from the file to the calculator: the source chosen on the main
// window, "Read", the pipeline with the real writer library, then the built
// calculator asked at every node and between nodes; and the real geoid
// grids of PROJ's data, compared with PROJ's own reading of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

#include "calculator_run.hpp"
#include "cardelle_binding.hpp"
#include "converters.hpp"
#include "main_window_rules.hpp"
#include "pipeline.hpp"
#include "raster_writer.hpp"
#include "recording_ui.hpp"
#include "run_program.hpp"
#include "sorting.hpp"
#include "source_list.hpp"
#include "source_table.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::CalculatorAt;
using testing_support::CalculatorLine;
using testing_support::RasterFile;
using testing_support::TempFolder;

// Imports rasters through the main window's source list and checks the finished model by asking
// the calculator for values. RasterImport runs one import in a caller's folder and afterwards
// fills its point table through the raster converter; the helper functions compute bilinear values
// from that table and compare them at nodes and cell middles. Other tests take their expectation
// from the raster's own formula or from PROJ's cct reading the same grid. The point table is
// filled after a completed Run, so Rows and the expectations built on it must wait for that.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Values are stored to the millimetre.
constexpr double kStored = 0.0005 + 1e-9;

// Looks the source up by its caption, since its position depends on how many sources stand before
// it in the list. Returns -1 when the caption is missing; the fixture test demands at least 9 and
// so reports that case too.
int RasterGridPosition() {
    const std::vector<std::string_view> captions = ModelSourceCaptions();
    auto found = std::find(captions.begin(), captions.end(), "Raster grid");
    return found == captions.end() ? -1 : static_cast<int>(found - captions.begin());
}

// One import as the window does it, in `folder` (the working folder).
struct RasterImport {
    // Keeps a reference: the caller's folder must outlive the import, because the calculator still
    // reads the model from it.
    explicit RasterImport(TempFolder& into) : folder(into) {}

    TempFolder& folder;
    SharedState state;
    WindowSettings settings;
    RecordingUi ui;

    // Leaves with Stopped as soon as "Read" sets the focus on a field, before the pipeline runs.
    // State and settings stay in the object, so a test can set the band beforehand and use the
    // coordinate type and spacings afterwards.
    PipelineOutcome Run(const std::string& input) {
        MainWindowRecord window;
        LoadMainWindow(window, state);
        ChooseModelSource(window, RasterGridPosition());
        window.sChosenFile = input;
        if (ReadButton(window, state, settings, ui) != Focus{}) return PipelineOutcome::Stopped;
        CardelleBinding writer;
        testing_support::WorkingFolder here(folder.Path());
        PipelineOutcome outcome = RunPipeline(state, settings, ui, writer);
        if (outcome == PipelineOutcome::Done) ReadExpectedNodes(input);
        return outcome;
    }

    // The model streams from the raster without a point table: the nodes the
    // calculator is checked against are read into one by the same source.
    void ReadExpectedNodes(const std::string& input) {
        // A separate ui, so that messages of this second reading do not mix with those the test
        // looks at.
        RecordingUi quiet;
        double offset = 0;
        int unitsCode = 0;
        ASSERT_TRUE(ConvertFileRaster(state, settings, quiet, input, offset, unitsCode));
    }

    std::string Message() const { return ui.messages.empty() ? "" : ui.messages.back().text; }

    // Derives the row count from the Y of the first and the last point. The table runs row by row
    // with Y rising, so these are the lowest and the highest. The dereference relies on a table
    // filled by a completed Run.
    long Rows() const {
        const PointTable& p = state.dPoints;
        return *GridCount(p.At(kFieldY, 1), p.At(kFieldY, p.UpperBound()), state.dSpacingY);
    }

    // The calculator's separations at the points (x, y) of the model.
    std::vector<double> Calculator(const std::vector<std::pair<double, double>>& points) const {
        std::string input;
        bool geographical = state.iCoordinateType == kGeographical;
        for (auto [x, y] : points) {
            // A geographical model expects the latitude first, and that is y; a projected one
            // takes x before y.
            input += geographical ? CalculatorLine(y, x) : CalculatorLine(x, y);
        }
        return CalculatorAt(folder, UNDIX_PROGRAM, input);
    }
};

double Value(const PointTable& points, long k) {
    return points.At(kFieldSeparation, k);
}

// The cell the calculator takes for a coordinate along one axis: a node's
// coordinate may lie a hair below its grid line.
long CellOf(double coordinate, double minimum, double spacing, long count) {
    double q = (coordinate - minimum) / spacing;
    // With minimum 4.0 and spacing 0.1, 4.25 gives q = 2.5 and cell 2. The node at 4.2 may give
    // 1.9999999 and so cell 1; ExpectedAt then puts the whole weight on that cell's far edge, and
    // the value is the same. Places below the grid fall to cell 0, places above it to count - 1.
    return q <= 0 ? 0 : std::min(static_cast<long>(q), count - 1);
}

// The bilinear value the calculator must give at (x, y): 32767 when a corner
// of its cell (the nearest edge node standing in beyond the grid) that takes
// weight has none; on a grid line the corners off it take none.
double ExpectedAt(const RasterImport& import, double x, double y, long rows, long columns) {
    const PointTable& p = import.state.dPoints;
    long r = CellOf(y, p.At(kFieldY, 1), import.state.dSpacingY, rows);
    long c = CellOf(x, p.At(kFieldX, 1), import.state.dSpacingX, columns);
    // In the last row or column the neighbour is the node itself, so both corners carry the same
    // value and no index leaves the table.
    long r1 = std::min(r + 1, rows - 1), c1 = std::min(c + 1, columns - 1);
    // The table counts from 1 and runs row by row, hence the + 1. Lower row first, then left
    // before right: the weights below keep the same order.
    double corners[4] = {Value(p, r * columns + c + 1), Value(p, r * columns + c1 + 1),
                         Value(p, r1 * columns + c + 1), Value(p, r1 * columns + c1 + 1)};
    auto onLine = [](double fraction) {
        // Snaps a fraction within 1e-9 of 0 or 1 to the exact number. Rounding would otherwise
        // leave a tiny weight on a corner off the line, and a corner without a value there would
        // turn the result into kNoSeparation.
        return std::fabs(fraction) < 1e-9 ? 0.0 : std::fabs(fraction - 1) < 1e-9 ? 1.0 : fraction;
    };
    double u = onLine(std::clamp((x - p.At(kFieldX, c + 1)) / import.state.dSpacingX, 0.0, 1.0));
    double v =
        onLine(std::clamp((y - p.At(kFieldY, r * columns + 1)) / import.state.dSpacingY, 0.0, 1.0));
    const double weights[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        if (weights[i] == 0) continue;
        if (corners[i] == kNoSeparation) return kNoSeparation;
        sum += weights[i] * corners[i];
    }
    return sum;
}

// Every node gives its value, and the middle of every cell the mean of its
// corners (bilinear).
void ExpectCalculatorReadsTheGrid(const RasterImport& import) {
    const PointTable& p = import.state.dPoints;
    const long n = p.UpperBound(), rows = import.Rows(), columns = n / rows;
    std::vector<std::pair<double, double>> points;
    for (long k = 1; k <= n; ++k) {
        double x = p.At(kFieldX, k), y = p.At(kFieldY, k);
        points.emplace_back(x, y);
        // Adds the middle of the cell that has node k at its lower left. The last row and the last
        // column start no cell: with 3 rows of 4, k = 4, 8 and 9 to 12 are passed over, leaving 6
        // middles beside the 12 nodes.
        if (k + columns <= n && k % columns != 0) {
            points.emplace_back(x + import.state.dSpacingX / 2, y + import.state.dSpacingY / 2);
        }
    }
    std::vector<double> values = import.Calculator(points);
    ASSERT_EQ(values.size(), points.size());
    for (std::size_t j = 0; j < values.size(); ++j) {
        auto [x, y] = points[j];
        EXPECT_NEAR(values[j], ExpectedAt(import, x, y, rows, columns), 2 * kStored)
            << "point " << j;
    }
}

struct FixtureCase {
    const char* name;
    const char* file;
    RasterFile raster;
};

// The global raster has to stay last in the list: the test for longitudes takes it with back().
std::vector<FixtureCase> Fixtures() {
    RasterFile point;
    point.pointRegistered = true;
    RasterFile area;
    // GDAL's order is left edge, pixel width, rotation, top edge, rotation, pixel height. The
    // edges are those of the pixels, so the first node is a pixel's centre, at 4.05 E and 50.35 N.
    area.transform = {4.0, 0.1, 0, 50.4, 0, -0.1};
    area.crs = "EPSG:4258";
    RasterFile gtx;
    gtx.driver = "GTX";
    RasterFile noData;
    noData.noData = -9999;
    // Leaves one hole: cells touching it answer kNoSeparation in their middle, while the
    // neighbouring nodes still give their own values.
    noData.value = [](int c, int r) { return c == 2 && r == 1 ? -9999.0 : 40 + 0.37 * c - r; };
    RasterFile projected;
    projected.crs = "EPSG:2056";
    projected.transform = {2600000, 1000, 0, 1204000, 0, -1000};
    projected.value = [](int c, int r) { return 49 + 0.011 * c + 0.007 * r; };
    RasterFile global;
    global.width = 12, global.height = 6;
    // 12 columns of 30 degrees close the circle: centres lie at 15, 45 and so on up to 345 in
    // longitude, and from 75 down to -75 in latitude.
    global.transform = {0, 30, 0, 90, 0, -30};
    global.value = [](int c, int r) { return 10.0 * std::sin(0.5 + c) - 3.0 * r; };
    return {{"point-registered GeoTIFF", "point.tif", point},
            {"area-registered GeoTIFF", "area.tif", area},
            {"GTX", "model.gtx", gtx},
            {"no-data", "nodata.tif", noData},
            {"projected in metres", "lv95.tif", projected},
            {"global 0 to 360", "global.tif", global}};
}

TEST(RasterSources, EachFixtureBecomesAModelTheCalculatorReadsBack) {
    ASSERT_GE(RasterGridPosition(), 9);
    for (const FixtureCase& c : Fixtures()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        testing_support::WriteRaster(folder.File(c.file), c.raster);
        RasterImport import{folder};
        ASSERT_EQ(import.Run(folder.File(c.file)), PipelineOutcome::Done) << import.Message();
        EXPECT_TRUE(folder.Exists("Undix.INI"));
        ExpectCalculatorReadsTheGrid(import);
    }
}

TEST(RasterSources, AHandMadeIsgFileBecomesAModel) {
    TempFolder folder;
    // The limits are cell edges, not nodes: (50.3 - 50.0) / 0.1 gives the 3 rows and (4.4 - 4.0) /
    // 0.1 the 4 columns of the header, which come back as 12 3 4 in the result line.
    folder.Write("model.isg",
                 "begin_of_head ==========\n"
                 "model name = TEST\n"
                 "lat min = 50.0\nlat max = 50.3\nlon min = 4.0\nlon max = 4.4\n"
                 "delta lat = 0.1\ndelta lon = 0.1\nnrows = 3\nncols = 4\n"
                 "nodata = -9999.0\nISG format = 1.0\n"
                 "end_of_head ==========\n"
                 "41.0 41.1 41.2 41.3\n40.0 40.1 40.2 40.3\n39.0 39.1 39.2 39.3\n");
    RasterImport import{folder};
    ASSERT_EQ(import.Run(folder.File("model.isg")), PipelineOutcome::Done) << import.Message();
    EXPECT_EQ(import.ui.results.back(), folder.File("model.UDM") + " 12 3 4 mm");
    ExpectCalculatorReadsTheGrid(import);
}

TEST(RasterSources, AGlobalGridServesEveryLongitude) {
    TempFolder folder;
    RasterFile global = Fixtures().back().raster;
    testing_support::WriteRaster(folder.File("global.tif"), global);
    RasterImport import{folder};
    ASSERT_EQ(import.Run(folder.File("global.tif")), PipelineOutcome::Done) << import.Message();
    // Latitude 30, amid the nodes of 45 and 15: raster rows 1 and 2.
    auto expected = [&](double lonA, double lonB, double share) {
        auto at = [&](double lon) {
            // Turns a longitude into the raster column whose centre lies there: 195 gives (195 -
            // 15) / 30 = 6, and -15 becomes 345 and column 11. Adding 360 first keeps the
            // remainder from being negative.
            int c = static_cast<int>(std::lround((std::fmod(lon + 360, 360) - 15) / 30)) % 12;
            return (global.value(c, 1) + global.value(c, 2)) / 2;
        };
        return (1 - share) * at(lonA) + share * at(lonB);
    };
    // The third argument is the weight of the second node. Longitude -179.9 is 180.1, which lies
    // 15.1 beyond 165, and 15.1 / 30 = 0.1 / 30 + 0.5. Longitude 0 lies between the raster's last
    // and first column, so it tests the seam.
    const struct {
        double longitude, expected;
    } cases[] = {
        {-180, expected(165, 195, 0.5)},
        {180, expected(165, 195, 0.5)},
        {-179.9, expected(165, 195, 0.1 / 30 + 0.5)},
        {179.9, expected(165, 195, 0.5 - 0.1 / 30)},
        {0, expected(-15, 15, 0.5)},
        {15, expected(15, 45, 0)},
    };
    std::vector<std::pair<double, double>> points;
    for (auto c : cases)
        points.emplace_back(c.longitude * kRadiansPerDegree, 30 * kRadiansPerDegree);
    std::vector<double> values = import.Calculator(points);
    ASSERT_EQ(values.size(), std::size(cases));
    for (std::size_t j = 0; j < values.size(); ++j) {
        EXPECT_NEAR(values[j], cases[j].expected, 2 * kStored) << cases[j].longitude;
    }
}

// The inputs break one condition each: a rotation term that is not 0, coordinates in feet, a file
// GDAL cannot open, a band beyond the raster's single one. The folder must hold neither model nor
// configuration after the refusal.
TEST(RasterSources, RefusedInputsWriteNothing) {
    RasterFile rotated;
    rotated.transform = {3.95, 0.1, 0.01, 50.35, 0, -0.1};
    RasterFile feet;
    feet.crs = "EPSG:2227";
    feet.transform = {6000000, 100, 0, 2000000, 0, -100};
    const struct {
        const char* name;
        std::optional<RasterFile> raster;  // nothing: a text file
        int band;
        const char* cause;
    } cases[] = {{"rotated", rotated, 1, " is rotated"},
                 {"feet", feet, 1, " are in US survey foot"},
                 {"not a raster", std::nullopt, 1, "GDAL cannot open the file "},
                 {"no band 2", RasterFile{}, 2, " has 1 band: there is no band 2."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string input = folder.File("model.tif");
        if (c.raster) {
            testing_support::WriteRaster(input, *c.raster);
        } else {
            folder.Write("model.tif", "Not a raster.\n");
        }
        RasterImport import{folder};
        import.state.iRasterBand = c.band;
        EXPECT_EQ(import.Run(input), PipelineOutcome::Stopped);
        EXPECT_NE(import.Message().find(c.cause), std::string::npos) << import.Message();
        EXPECT_EQ(import.Message().rfind("Unhandler Error in ConvertFileRaster\r\n", 0), 0u);
        EXPECT_FALSE(folder.Exists("model.UDM"));
        EXPECT_FALSE(folder.Exists("Undix.INI"));
    }
}

// PROJ's bilinear reading of a grid: N at (longitude, latitude) in degrees,
// through cct; nothing where PROJ finds no value (cct writes a two-line
// "TRANSFORMATION ERROR" record for it). A grid cct cannot read fails the test.
std::vector<std::optional<double>> ProjAt(const TempFolder& folder, const std::string& cct,
                                          const std::string& grid,
                                          const std::vector<std::pair<double, double>>& places) {
    std::string points;
    // Four columns of x, y, z and t. With z at 0 and a multiplier of 1, the third output column is
    // the grid value itself.
    for (auto [lon, lat] : places)
        points += std::to_string(lon) + " " + std::to_string(lat) + " 0 0\n";
    folder.Write("places.txt", points);
    auto run = testing_support::RunProgramWithArguments(
        folder.Path().string(), cct,
        {"-d", "6", "+proj=vgridshift", "+grids=" + grid, "+multiplier=1", "places.txt"});
    // Not an ASSERT, which cannot be used in a function that returns a value; the callers' size
    // checks catch what is missing.
    EXPECT_EQ(run.exitStatus, 0) << "cct cannot read " << grid << ": " << run.err;
    std::vector<std::optional<double>> heights;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("# Record", 0) == 0) {
            // Keeps one entry per place, so that the index still matches the list of places.
            heights.emplace_back(std::nullopt);
            continue;
        }
        if (line.rfind(" (", 0) == 0) continue;  // the error record's reason
        std::istringstream fields(line);
        double lon, lat, z;
        if (!(fields >> lon >> lat >> z)) {
            ADD_FAILURE() << "cct wrote " << line;
            continue;
        }
        heights.emplace_back(z);
    }
    return heights;
}

// Returns the first match in the order of PATH, or an empty string when there is none, which the
// tests turn into a failure of their own. The check for null is needed because a std::string
// cannot be built from a null pointer.
std::string ProgramOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        fs::path candidate = fs::path(folder) / name;
        if (fs::exists(candidate)) return candidate.string();
    }
    return "";
}

// Grids PROJ reads its own way: a GeoTIFF with a negative pixel height
// (bottom-up), and grids that cross 180 degrees east to west. Undix must
// give PROJ's value to the millimetre, longitudes on either side of 180 too.
TEST(RasterSources, BottomUpAndAntimeridianGridsAgreeWithProj) {
    const std::string cct = ProgramOnPath("cct");
    ASSERT_FALSE(cct.empty()) << "PROJ's cct is not installed (proj-bin)";
    RasterFile bottomUp;  // nodes 4.0 to 4.4 E, 50.4 to 50.7 N once read bottom-up
    bottomUp.value = [](int c, int r) { return 40 + 0.37 * c + 0.11 * r * r; };
    RasterFile across;  // nodes 179.8 E to 180.2 E (-179.8), 50.0 to 50.3 N
    // The left edge is 179.75, so the centres run from 179.8 to 180.2 and pass 180 without a jump;
    // the last two are the same places as -179.9 and -179.8.
    across.transform = {179.75, 0.1, 0, 50.35, 0, -0.1};
    across.value = [](int c, int r) { return 20 - 0.21 * c + 0.4 * r - 0.03 * c * r; };
    const struct {
        const char* what;
        RasterFile raster;
        bool negateScaleY;
        std::vector<std::pair<double, double>> places;
    } cases[] = {
        {"bottom-up GeoTIFF",
         bottomUp,
         true,
         {{4.03, 50.43}, {4.27, 50.61}, {4.38, 50.69}, {4.15, 50.55}}},
        {"across 180",
         across,
         false,
         {{179.83, 50.07}, {179.97, 50.21}, {-179.93, 50.13}, {-179.81, 50.29}, {180.04, 50.18}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string file = folder.File("grid.tif");
        testing_support::WriteRaster(file, c.raster);
        if (c.negateScaleY) testing_support::NegateScaleY(file);
        RasterImport import{folder};
        ASSERT_EQ(import.Run(file), PipelineOutcome::Done) << import.Message();
        std::vector<std::optional<double>> proj = ProjAt(folder, cct, file, c.places);
        std::vector<std::pair<double, double>> points;
        for (auto [lon, lat] : c.places) {
            points.emplace_back(lon * kRadiansPerDegree, lat * kRadiansPerDegree);
        }
        std::vector<double> ours = import.Calculator(points);
        ASSERT_EQ(ours.size(), c.places.size());
        ASSERT_EQ(proj.size(), c.places.size());
        for (std::size_t j = 0; j < ours.size(); ++j) {
            // An ASSERT because the next line dereferences the value; the places lie inside the
            // grids, so PROJ must have one.
            ASSERT_TRUE(proj[j].has_value()) << "place " << j;
            EXPECT_NEAR(ours[j], *proj[j], 0.001) << "place " << j;
        }
    }
}

// Places (longitude, latitude) in degrees inside each real grid.
const std::map<std::string, std::vector<std::pair<double, double>>> kCities = {
    {"ch_", {{7.4474, 46.9480}, {8.5417, 47.3769}, {6.1432, 46.2044}}},  // Bern, Zurich, Geneva
    {"fr_", {{55.4504, -20.8823}, {55.5350, -21.3390}}},  // Saint-Denis, Saint-Pierre
    {"nl_",
     {{4.8922, 52.3731}, {5.1214, 52.0907}, {4.4792, 51.9225}}},  // Amsterdam, Utrecht, Rotterdam
    {"no_", {{10.7522, 59.9139}, {5.3242, 60.3930}, {18.9553, 69.6492}}},  // Oslo, Bergen, Tromso
    {"pl_",
     {{21.0122, 52.2297}, {19.9450, 50.0647}, {18.6466, 54.3520}}},  // Warsaw, Krakow, Gdansk
};

// A place outside every real grid: PROJ has no value there, Undix 32767.
constexpr std::pair<double, double> kOutsideEveryGrid{0.5, 0.5};

// Runs through the GeoTIFF files whose first three characters are a key in kCities and passes over
// other files. Without the folder the test is skipped, and this is decided before cct is demanded.
// The final check fails a folder in which no grid matched, which would otherwise pass without a
// comparison.
TEST(RasterSources, RealGridsAgreeWithProjAtCities) {
    const fs::path realdata = fs::path(REALDATA) / "proj";
    const std::string cct = ProgramOnPath("cct");
    if (!fs::is_directory(realdata)) GTEST_SKIP() << "no real grids in " << realdata;
    ASSERT_FALSE(cct.empty()) << "PROJ's cct is not installed (proj-bin)";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(realdata)) {
        std::string name = entry.path().filename().string();
        auto cities = kCities.find(name.substr(0, 3));
        if (entry.path().extension() != ".tif" || cities == kCities.end()) continue;
        SCOPED_TRACE(name);
        TempFolder folder;
        // The model is written beside its input, so a copy keeps the data folder unchanged.
        fs::copy_file(entry.path(), folder.File(name));
        RasterImport import{folder};
        ASSERT_EQ(import.Run(folder.File(name)), PipelineOutcome::Done) << import.Message();
        std::vector<std::pair<double, double>> places = cities->second;
        places.push_back(kOutsideEveryGrid);
        std::vector<std::optional<double>> proj = ProjAt(folder, cct, folder.File(name), places);
        std::vector<std::pair<double, double>> points;
        for (auto [lon, lat] : places) {
            points.emplace_back(lon * kRadiansPerDegree, lat * kRadiansPerDegree);
        }
        std::vector<double> ours = import.Calculator(points);
        ASSERT_EQ(ours.size(), points.size());
        ASSERT_EQ(proj.size(), points.size());
        int comparedHere = 0;
        for (std::size_t j = 0; j < ours.size(); ++j) {
            if (!proj[j]) {
                EXPECT_EQ(ours[j], 32767) << "place " << j << ": PROJ has no value";
                continue;
            }
            EXPECT_NEAR(ours[j], *proj[j], 0.001) << "place " << j;
            ++comparedHere;
        }
        // Without this count, a city for which PROJ had no value would pass unnoticed through the
        // branch above.
        EXPECT_EQ(comparedHere, static_cast<int>(cities->second.size()));
        EXPECT_FALSE(proj.back().has_value());
        compared += comparedHere;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace brivane
