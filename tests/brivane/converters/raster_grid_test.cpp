/*
 * Reads small raster files through the converter and checks what it leaves behind: node positions,
 * separations, exclusion marks and settings, or the message of a refusal. A fixture test puts a
 * raster, a VRT or a text grid into its folder, reads it into the state inherited from ModelRead
 * and compares nodes numbered from 1, row by row from the south-west. Reads within one test share
 * that state and the message list, so a setting changed for one read stays for the next. The plain
 * tests at the end call the helpers for units, sizes, ellipsoids and extremes directly, without a
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "converters.hpp"
#include "model_read.hpp"
#include "raster_description.hpp"
#include "raster_layout.hpp"
#include "raster_nodes.hpp"
#include "raster_values.hpp"
#include "raster_writer.hpp"

namespace brivane {
namespace {

using testing_support::RasterFile;
using testing_support::WriteRaster;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr char kName[] = "ConvertFileRaster";
// Positions in the ellipsoid list that the fixture copies from kEllipsoids. They hold for the
// present order of that catalogue: a record inserted ahead of them would shift them.
constexpr int kGrs1980 = 16, kWgs1984 = 24, kAiry = 2;

// Inheriting from ModelRead gives each test its own state, ui and folder, since GoogleTest builds
// a new fixture object for each one.
class ConvertFileRasterTest : public ::testing::Test, public ModelRead {
  protected:
    ConvertFileRasterTest() : ModelRead(ConvertFileRaster, "model.tif") {
        state.tEllipsoids.assign(kEllipsoids.begin(), kEllipsoids.end());
        // Starting from an ellipsoid that the rasters here do not name makes both outcomes
        // visible: a read that sets the ellipsoid changes this value, and one that finds no
        // reference system leaves it.
        state.iEllipsoid = kAiry;
    }

    // Keeps the full name in `path`, because the expected messages quote it. A second read under
    // the same name writes over the first file.
    bool Read(const RasterFile& raster, const std::string& name = "model.tif") {
        path = folder.File(name);
        WriteRaster(path, raster);
        return ReadPath(path);
    }

    // Node k lies at (longitude, latitude) degrees and holds `separation`.
    void ExpectNode(long k, double longitude, double latitude, double separation) const {
        SCOPED_TRACE(k);
        // In radians, 1e-12 is some 6 micrometres on the ground: wide enough for rounding in the
        // conversion, far too narrow to hide a shift of half a pixel.
        EXPECT_NEAR(X(k), longitude * kRadiansPerDegree, 1e-12);
        EXPECT_NEAR(Y(k), latitude * kRadiansPerDegree, 1e-12);
        EXPECT_NEAR(Separation(k), separation, 1e-6);
        EXPECT_EQ(Mark(k), 0.0);
    }

    // Every node of a 5 x 4 grid whose stored value is `value`(c, r), with
    // raster row `RasterRow(i)` holding model row i; nodes from `west`,
    // `south` by 0.1 degrees.
    void ExpectGrid(const RasterFile& raster, double west, double south,
                    int (*rasterRow)(int i)) const {
        // An ASSERT in a helper leaves the helper alone, not the test that called it. Here it
        // keeps the loops from asking for nodes that a table of another size does not have.
        ASSERT_EQ(N(), 20);
        for (int i = 0; i < 4; ++i) {
            for (int c = 0; c < 5; ++c) {
                // Model row i, counted from the south, starts at point i * 5 + 1, while the
                // expected value is looked up by raster row. Passing NorthUp or SouthUp is how a
                // test states which way the file's rows run.
                ExpectNode(i * 5 + c + 1, west + 0.1 * c, south + 0.1 * i,
                           raster.value(c, rasterRow(i)));
            }
        }
    }

    // Takes the last message, so in a test with several reads it is the latest one reported. It
    // also serves as the failure text of reads that should succeed.
    std::string Message() const { return ui.messages.empty() ? "" : ui.messages.back().text; }

    std::string path;
};

// In a raster of 4 rows stored from the north, the southernmost model row 0 is raster row 3.
int NorthUp(int i) {
    return 3 - i;
}
int SouthUp(int i) {
    return i;
}

TEST_F(ConvertFileRasterTest, PointRegisteredGeoTiffGivesItsNodesRowsFromTheSouth) {
    RasterFile raster;  // corners 3.95 W, 50.35 N: nodes 4.0 to 4.4 E, 50.0 to 50.3 N
    raster.pointRegistered = true;
    ASSERT_TRUE(Read(raster)) << Message();
    ExpectGrid(raster, 4.0, 50.0, NorthUp);
    ExpectColumnZeroEmpty();
    EXPECT_EQ(state.iCoordinateType, kGeographical);
    EXPECT_NEAR(state.dSpacingX, 0.1 * kRadiansPerDegree, 1e-15);
    EXPECT_NEAR(state.dSpacingY, 0.1 * kRadiansPerDegree, 1e-15);
    EXPECT_EQ(state.iEllipsoid, kWgs1984);
    // 40 and 44.75 are the lowest and highest values of the default raster.
    ExpectedOffset expected(40, 44.75);
    EXPECT_EQ(offset, expected.offset);
    EXPECT_EQ(unitsCode, expected.unitsCode);
    EXPECT_TRUE(ui.messages.empty());
    // The last caption has to reach 100 %, so progress must not stop short at the final rows.
    EXPECT_EQ(ui.progressCaptions.back(), "100 %");
}

TEST_F(ConvertFileRasterTest, AreaRegisteredGeoTiffGivesThePixelCentres) {
    RasterFile raster;
    raster.transform = {4.0, 0.1, 0, 50.4, 0, -0.1};  // pixel edges on whole tenths
    raster.crs = "EPSG:4258";                         // ETRS89, on GRS 1980
    ASSERT_TRUE(Read(raster)) << Message();
    // Nodes lie at pixel centres, half a pixel inside the edges: the western one at 4.0 + 0.05,
    // the southern one at 50.4 - 3.5 * 0.1 = 50.05.
    ExpectGrid(raster, 4.05, 50.05, NorthUp);
    EXPECT_EQ(state.iEllipsoid, kGrs1980);
}

TEST_F(ConvertFileRasterTest, SouthUpRastersAndGtxFilesComeInTheSameOrder) {
    RasterFile southUp;
    // A positive Y step makes the row numbers grow northward, so the centre of row 0 is 49.95 +
    // 0.05 = 50.0, already the model's first row.
    southUp.transform = {3.95, 0.1, 0, 49.95, 0, 0.1};  // row 0 the southern one
    ASSERT_TRUE(Read(southUp)) << Message();
    ExpectGrid(southUp, 4.0, 50.0, SouthUp);

    // GTX stores its rows from the south; GDAL shows them north-up.
    RasterFile gtx;
    gtx.driver = "GTX";
    ASSERT_TRUE(Read(gtx, "model.gtx")) << Message();
    ExpectGrid(gtx, 4.0, 50.0, NorthUp);
}

TEST_F(ConvertFileRasterTest, NoDataAndNanAreNodesWithoutValueOutsideTheRange) {
    RasterFile raster;
    raster.noData = -9999;
    raster.value = [](int c, int r) {
        if (c == 1 && r == 1) return -9999.0;
        if (c == 3 && r == 2) return std::nan("");
        return 40.0 + c;
    };
    ASSERT_TRUE(Read(raster)) << Message();
    for (long k : {12L, 9L}) {  // model row 2 column 1, model row 1 column 3
        EXPECT_EQ(Separation(k), kNoSeparation) << k;
        EXPECT_EQ(Mark(k), kExcludedMark) << k;
    }
    // The neighbour of the no-data node in the same row keeps its value, so a gap costs one node
    // and not its row.
    EXPECT_EQ(Separation(11), 40.0);
    EXPECT_EQ(offset, 42.0);  // 40 to 44: the no-value nodes take no part

    // When no node has a value there is no range to derive an offset from, so the read fails.
    raster.value = [](int, int) { return -9999.0; };
    EXPECT_FALSE(Read(raster));
    EXPECT_EQ(Message(),
              UnhandledPrefix(kName) + "Band 1 of the raster file " + path + " holds no value.");
}

// A Float32 band holds its no-data value as the float nearest to it, which
// is no double of the same text: a GTX's -88.8888 (its driver's own no-data
// value) is -88.88880157 as stored, and must be no value, never a separation
// of -88.889 m; so must every other single-precision no-data value.
TEST_F(ConvertFileRasterTest, ASinglePrecisionNoDataValueIsNoValue) {
    const struct {
        const char* what;
        const char* driver;
        const char* file;
        std::optional<double> noData;  // none: the driver's own
        double stored;                 // at raster column 1, row 1
    } cases[] = {
        {"GTX", "GTX", "model.gtx", std::nullopt, -88.8888},
        {"Float32 GeoTIFF", "GTiff", "model.tif", -88.8888, -88.8888},
        {"Float32 GeoTIFF, no-data 0.1", "GTiff", "model.tif", 0.1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RasterFile raster;
        raster.driver = c.driver;
        raster.noData = c.noData;
        // Were the stored value missed as no-data, it would become the lowest of the range: with
        // 0.1 the offset would be (0.1 + 44) / 2 = 22.05 instead of 42.
        raster.value = [&](int col, int r) { return col == 1 && r == 1 ? c.stored : 40.0 + col; };
        ASSERT_TRUE(Read(raster, c.file)) << Message();
        EXPECT_EQ(Separation(12), kNoSeparation);  // model row 2, column 1
        EXPECT_EQ(Mark(12), kExcludedMark);
        EXPECT_EQ(Separation(11), 40.0);
        EXPECT_EQ(offset, 42.0);  // 40 to 44: the no-value node takes no part
    }
}

TEST_F(ConvertFileRasterTest, ScaleAndOffsetOfTheBandApplyToStoredValues) {
    RasterFile raster;
    raster.dataType = "Int16";
    raster.scale = 0.001;
    raster.offset = 40;
    raster.noData = -32768;
    // A separation is 40 + 0.001 * stored value. Point 1 holds -21, giving 39.979, and point 19
    // holds 3000, giving 43.
    raster.value = [](int c, int r) { return c == 4 && r == 0 ? -32768 : 1000.0 * c - 7 * r; };
    ASSERT_TRUE(Read(raster)) << Message();
    EXPECT_NEAR(Separation(1), 40 - 0.021, 1e-12);  // c 0, raster row 3
    EXPECT_NEAR(Separation(19), 43 + 0.0, 1e-12);   // c 3, raster row 0
    // The no-data value is compared before scale and offset apply. Scaled first, -32768 would turn
    // into 7.232 and pass for a separation.
    EXPECT_EQ(Separation(20), kNoSeparation);       // the no-data value as stored
}

// A band whose lowest and highest values sum to 0 converts, with offset 0.
TEST_F(ConvertFileRasterTest, ARangeWhoseEndsSumToZeroConverts) {
    const std::function<double(int, int)> bands[] = {
        [](int c, int r) { return -7.5 + 3.75 * c + 0.25 * r * (c % 2); },  // -7.5 to 7.5
        [](int, int) { return 0.0; },
    };
    for (const auto& value : bands) {
        // The messages are cleared for each band, so the check for none concerns this read alone.
        ui.messages.clear();
        RasterFile raster;
        raster.value = value;
        ASSERT_TRUE(Read(raster)) << Message();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(unitsCode, 1);
        // Exact equality is possible because the values are multiples of 0.25, which single
        // precision holds without rounding.
        EXPECT_EQ(Separation(1), value(0, 3));
    }
}

TEST_F(ConvertFileRasterTest, ProjectedGridInMetresGivesAGridModel) {
    RasterFile raster;
    raster.crs = "EPSG:2056";  // CH1903+ / LV95
    raster.transform = {2600000, 1000, 0, 1204000, 0, -1000};
    ASSERT_TRUE(Read(raster)) << Message();
    EXPECT_EQ(state.iCoordinateType, kGrid);
    EXPECT_EQ(state.dSpacingX, 1000);
    EXPECT_EQ(state.dSpacingY, 1000);
    // Projected coordinates stay in metres and are not turned into radians. The first node is half
    // a pixel in from the west edge, 2600000 + 500, and in the southern row, 1204000 - 3.5 * 1000
    // = 1200500.
    EXPECT_EQ(X(1), 2600500);
    EXPECT_EQ(Y(1), 1200500);
    EXPECT_EQ(X(20), 2604500);
    EXPECT_EQ(Y(20), 1203500);
    EXPECT_EQ(Separation(20), raster.value(4, 0));
    EXPECT_EQ(state.iEllipsoid, 5) << "Bessel, the first of the two records of Bessel 1841";
}

TEST_F(ConvertFileRasterTest, WithoutCrsDegreesAreTakenWhenTheNodesFitThem) {
    RasterFile raster;
    raster.crs.clear();
    ASSERT_TRUE(Read(raster)) << Message();
    ExpectGrid(raster, 4.0, 50.0, NorthUp);
    EXPECT_EQ(state.iEllipsoid, kAiry) << "kept: the file names none";

    // Coordinates of this size cannot be degrees. With no reference system to say what they are,
    // the read refuses the file instead of guessing, and quotes the range of the node centres.
    raster.transform = {400000, 100, 0, 5600000, 0, -100};
    EXPECT_FALSE(Read(raster));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path +
                             " has no coordinate reference system, and its nodes (X 400050 to "
                             "400450, Y 5599650 to 5599950) do not lie within 360 degrees of "
                             "longitude and 90 of latitude: its coordinates cannot be read.");
}

// A global grid at 30 degrees in its three forms; node m of a model row must
// hold the value of the raster column at its longitude.
TEST_F(ConvertFileRasterTest, GlobalGridsAreServedFromMinus180ToPlus180) {
    // Where the nodes fall on 180, one column is repeated so that both -180 and +180 are there: 12
    // columns become 13. Area-registered centres, 15 to 345, miss 180, so a column is added beyond
    // each end and the 14 columns run from -195 to 195.
    const struct {
        const char* name;
        double west;  // the transform's first edge, the western one unless `step` < 0
        int width;
        double firstNode;  // of the model
        int columns;
        double step = 30;  // negative: columns stored east to west
    } cases[] = {
        {"area-registered 0 to 360", 0, 12, -195, 14},
        {"nodes 0 to 330", -15, 12, -180, 13},
        {"nodes 0 to 360, the last repeating the first", -15, 13, -180, 13},
        {"nodes -180 to 150", -195, 12, -180, 13},
        {"nodes 330 to 0, stored east to west", 345, 12, -180, 13, -30},
        {"nodes 150 to -180, stored east to west", 165, 12, -180, 13, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RasterFile raster;
        raster.width = c.width;
        raster.height = 3;
        raster.transform = {c.west, c.step, 0, 45, 0, -30};
        // Longitude of the column's centre, 0 to 330 whichever turn it is in.
        raster.value = [&](int col, int) {
            double longitude = c.west + c.step * (col + 0.5);
            // std::fmod keeps the sign of its first argument, so 720 is added to make it positive.
            // Longitude -195 gives 525, then 165, then 16.5, the value of the raster column
            // centred on 165.
            return std::fmod(longitude + 720, 360) / 10;
        };
        ASSERT_TRUE(Read(raster)) << Message();
        // The 3 rows have their centres at 30, 0 and -30 degrees. The loop below checks the
        // southern one, points 1 to `columns`, which is why its latitude is -30.
        ASSERT_EQ(N(), 3L * c.columns);
        for (int m = 0; m < c.columns; ++m) {
            double longitude = c.firstNode + 30 * m;
            ExpectNode(m + 1, longitude, -30, std::fmod(longitude + 720, 360) / 10);
        }
    }
}

TEST_F(ConvertFileRasterTest, AGridWhollyEastOf180IsMovedATurnWest) {
    RasterFile raster;
    // The centres run from 235.0 to 235.4, all east of 180, and 235 - 360 = -125.
    raster.transform = {234.95, 0.1, 0, 50.35, 0, -0.1};
    ASSERT_TRUE(Read(raster)) << Message();
    ExpectGrid(raster, -125.0, 50.0, NorthUp);
}

TEST_F(ConvertFileRasterTest, HandMadeIsgFileInTheFormGdalReads) {
    // Header limits at the cell edges, as GDAL 3.6 takes them: nodes 4.05 to
    // 4.45 E and 50.05 to 50.35 N; rows from the north.
    std::string isg =
        "begin_of_head ================================================\n"
        "model name     : TEST\n"
        "units          : meters\n"
        "reference      : WGS84\n"
        "lat min        =   50.000000\n"
        "lat max        =   50.400000\n"
        "lon min        =    4.000000\n"
        "lon max        =    4.500000\n"
        "delta lat      =    0.100000\n"
        "delta lon      =    0.100000\n"
        "nrows          =          4\n"
        "ncols          =          5\n"
        "nodata         =  -9999.0000\n"
        "ISG format     =        1.0\n"
        "end_of_head ==================================================\n"
        "   41.0   41.1   41.2   41.3   41.4\n"
        "   40.0   40.1   40.2 -9999.0000  40.4\n"
        "   39.0   39.1   39.2   39.3   39.4\n"
        "   38.0   38.1   38.2   38.3   38.4\n";
    folder.Write("model.isg", isg);
    ASSERT_TRUE(ReadPath(folder.File("model.isg"))) << Message();
    ASSERT_EQ(N(), 20);
    // GDAL reads ISG values in single precision.
    ExpectNode(1, 4.05, 50.05, 38.0);
    // The expected value goes through float as well: 41.4 in single precision is about 41.4000015,
    // which is further from the double 41.4 than the 1e-6 that ExpectNode allows.
    ExpectNode(20, 4.45, 50.35, static_cast<float>(41.4));
    // The gap is in the second line of values from the north, column 3: model row 2, so point 2 *
    // 5 + 3 + 1 = 14.
    EXPECT_EQ(Separation(14), kNoSeparation);
    EXPECT_EQ(state.iCoordinateType, kGeographical);
}

TEST_F(ConvertFileRasterTest, RefusedInputsSayWhy) {
    RasterFile rotated;
    // The third term, 0.01, shifts X from row to row. Nodes on slanted rows have no place in a
    // model with one spacing along each axis.
    rotated.transform = {3.95, 0.1, 0.01, 50.35, 0, -0.1};
    EXPECT_FALSE(Read(rotated));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path +
                             " is rotated (its geotransform turns by 0.01 and 0): only grids "
                             "whose rows run east-west, north-up or south-up, can be read.");

    RasterFile feet;
    feet.crs = "EPSG:2227";  // NAD83 / California zone 3 (ftUS)
    feet.transform = {6000000, 100, 0, 2000000, 0, -100};
    EXPECT_FALSE(Read(feet));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The coordinates of the raster file " + path +
                             " are in US survey foot (0.3048006096 m): only metres can be read "
                             "for a projected grid.");

    state.iRasterBand = 2;
    EXPECT_FALSE(Read(RasterFile{}));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path +
                             " has 1 band: there is no band 2.");
    // Set back to 1, so that the next read fails because of its file and not because of the band.
    state.iRasterBand = 1;

    folder.Write("notes.txt", "Not a raster at all.\n");
    EXPECT_FALSE(ReadPath(folder.File("notes.txt")));
    // rfind with position 0 tests for a prefix. What follows is GDAL's own wording, which the test
    // leaves open.
    EXPECT_EQ(Message().rfind(UnhandledPrefix(kName) + "GDAL cannot open the file " +
                                  folder.File("notes.txt") + " as a raster: ",
                              0),
              0u)
        << Message();
}

TEST_F(ConvertFileRasterTest, TheBandChosenIsRead) {
    RasterFile raster;
    raster.bands = 3;
    // Each band holds the values of the one before plus 10, so band 3 lies 20 above band 1 and a
    // read of the wrong band shows.
    raster.bandStep = 10;
    ASSERT_TRUE(Read(raster));
    EXPECT_EQ(Separation(1), raster.value(0, 3));
    state.iRasterBand = 3;
    ASSERT_TRUE(Read(raster)) << Message();
    EXPECT_EQ(Separation(1), raster.value(0, 3) + 20);
}

TEST_F(ConvertFileRasterTest, StopsWithoutAMessageWhenTheUserAsksTo) {
    // The request is already there when the read starts. Stopping is not an error: the read
    // returns false, reports nothing, leaves the settings alone and brings the model file page
    // back.
    ui.stopRequested = true;  // "< Back" or "Cancel" during the read
    EXPECT_FALSE(Read(RasterFile{}));
    EXPECT_TRUE(ui.messages.empty()) << Message();
    EXPECT_EQ(state.iCoordinateType, 0) << "no setting written";
    EXPECT_EQ(ui.pages.back(), "show Form_Geoid_model_file");
}

// A VRT of `columns` x `rows` pixels over the fixture "model.tif", with the
// geotransform `transform` as written in its text.
std::string VrtOverFixture(long columns, long rows, const std::string& transform) {
    return "<VRTDataset rasterXSize=\"" + std::to_string(columns) + "\" rasterYSize=\"" +
           std::to_string(rows) + "\"><SRS>EPSG:4326</SRS><GeoTransform>" + transform +
           "</GeoTransform><VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource>"
           "<SourceFilename relativeToVRT=\"1\">model.tif</SourceFilename>"
           "<SourceBand>1</SourceBand></SimpleSource></VRTRasterBand></VRTDataset>";
}

TEST_F(ConvertFileRasterTest, AbsurdGeoreferencingIsRefusedNamingTheValue) {
    // The messages quote node centres and spans between nodes. Five columns of 1e300 span 4 steps,
    // 4e+300; 722 columns of 0.5 span 721 * 0.5 = 360.5; the southern row below 99.95 lies at
    // 99.95 - 0.35 = 99.6.
    const struct {
        const char* transform;
        long columns;
        const char* message;  // after "The raster file <path> "
    } cases[] = {
        {"3.95, nan, 0, 50.35, 0, -0.1", 5,
         "has a pixel size of nan along X: a pixel size must be a finite number other than 0."},
        {"3.95, 0.1, 0, 50.35, 0, -inf", 5,
         "has a pixel size of -inf along Y: a pixel size must be a finite number other than 0."},
        {"3.95, 1e-300, 0, 50.35, 0, -0.1", 5,
         "has a pixel size of 1e-300 along X, too fine for coordinates of 3.95: its nodes cannot "
         "be told apart."},
        {"inf, 0.1, 0, 50.35, 0, -0.1", 5,
         "has its origin at X inf: the origin must be a finite number."},
        {"3.95, 0.1, 0, 99.95, 0, -0.1", 5,
         "has nodes at latitude 99.6 degrees: latitudes lie within 90 degrees of the equator."},
        {"3.95, 1e300, 0, 50.35, 0, -0.1", 5,
         "spans 4e+300 degrees of longitude from node to node: a grid spans one turn (360 "
         "degrees) at most."},
        {"0, 0.5, 0, 50.35, 0, -0.1", 722,
         "spans 360.5 degrees of longitude from node to node: a grid spans one turn (360 "
         "degrees) at most."},
        {"-600, 0.1, 0, 50.35, 0, -0.1", 5,
         "has nodes at longitude -599.95 degrees: longitudes lie within 540 degrees of 0."},
    };
    // Written once, since each case replaces the VRT and not the raster underneath.
    WriteRaster(folder.File("model.tif"), RasterFile{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        folder.Write("model.vrt", VrtOverFixture(c.columns, 4, c.transform));
        path = folder.File("model.vrt");
        EXPECT_FALSE(ReadPath(path));
        EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path + " " + c.message);
    }
    // A whole turn and its wrap column, and a pole, are grids.
    folder.Write("model.vrt", VrtOverFixture(721, 4, "-0.25, 0.5, 0, 90.05, 0, -0.1"));
    // The limits themselves are allowed: 721 columns of 0.5 degrees span exactly 360, and the
    // northern row's centre is 90.05 - 0.05 = 90.
    EXPECT_TRUE(ReadPath(folder.File("model.vrt"))) << Message();
}

TEST_F(ConvertFileRasterTest, AGridWhollyWestOfMinus180IsMovedATurnEastOneAcrossStays) {
    RasterFile west;
    // The whole grid lies west of -180, so one turn is added: -485 + 360 = -125.
    west.transform = {-485.05, 0.1, 0, 50.35, 0, -0.1};  // nodes -485.0 to -484.6
    ASSERT_TRUE(Read(west)) << Message();
    ExpectGrid(west, -125.0, 50.0, NorthUp);

    RasterFile across;
    // Part of this grid lies on either side of 180. It keeps its longitudes, running on to 180.2,
    // because moving some of its columns would tear the rows apart.
    across.transform = {179.75, 0.1, 0, 50.35, 0, -0.1};  // nodes 179.8 to 180.2
    ASSERT_TRUE(Read(across)) << Message();
    ExpectGrid(across, 179.8, 50.0, NorthUp);
}

TEST_F(ConvertFileRasterTest, ANegativeScaleYGeoTiffIsReadBottomUp) {
    RasterFile raster;  // as written: corner 3.95 W, 50.35 N; row 0 the first stored
    path = folder.File("model.tif");
    WriteRaster(path, raster);
    // The sign is turned in the finished file, so the pixels stay in their stored order and only
    // the georeferencing changes. Row 0 then has its centre at 50.35 + 0.05 = 50.4, and the later
    // rows lie north of it.
    testing_support::NegateScaleY(path);
    ASSERT_TRUE(ReadPath(path)) << Message();
    // Bottom-up: row 0 is the southern one, from 50.35 northward.
    ExpectGrid(raster, 4.0, 50.4, SouthUp);
}

TEST_F(ConvertFileRasterTest, ValuesInFeetAreTurnedToMetresAndOtherUnitsRefused) {
    // An empty unit counts as metres. The two feet are kept apart: 0.3048 m and 1200 / 3937 m
    // differ by about 2 parts in a million.
    const struct {
        const char* unit;
        double metres;  // per unit
    } cases[] = {{"", 1},
                 {"metre", 1},
                 {"m", 1},
                 {"ft", 0.3048},
                 {"foot", 0.3048},
                 {"US survey foot", 1200.0 / 3937.0},
                 {"ftUS", 1200.0 / 3937.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        RasterFile raster;
        raster.unit = c.unit;
        ASSERT_TRUE(Read(raster)) << Message();
        ExpectNode(1, 4.0, 50.0, raster.value(0, 3) * c.metres);
        ExpectNode(20, 4.4, 50.3, raster.value(4, 0) * c.metres);
    }
    // Millimetres and centimetres are lengths too, but they are refused rather than scaled. Each
    // pair holds the unit written and the unit as the message shows it.
    const std::pair<const char*, const char*> refused[] = {
        {"degree", "degree"}, {"mm", "mm"}, {"cm", "cm"}};
    for (auto [unit, shown] : refused) {
        RasterFile raster;
        raster.unit = unit;
        EXPECT_FALSE(Read(raster));
        EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The values of band 1 of the raster file " +
                                 path + " are in \"" + shown +
                                 "\": only metres, feet and US survey feet can be read.");
    }
}

TEST_F(ConvertFileRasterTest, NodesTheMaskMarksInvalidHaveNoValue) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha band" : "per-dataset mask");
        RasterFile raster;
        raster.alpha = alpha;
        raster.dataType = "UInt16";  // an alpha band is a mask in 8 or 16 bits
        raster.scale = 0.01;
        raster.value = [](int c, int r) { return 4000.0 + c + 25 * r; };
        // The masked pixels hold ordinary numbers, 4001 and 4079, so nothing but the mask can tell
        // that they have no value. The second would be the highest of the band, which lets the
        // offset show whether it was counted.
        raster.valid = [](int c, int r) { return !(c == 1 && r == 0) && !(c == 4 && r == 3); };
        ASSERT_TRUE(Read(raster)) << Message();
        for (long k : {17L, 5L}) {  // raster (1, 0) is model row 3; (4, 3) model row 0
            EXPECT_EQ(Separation(k), kNoSeparation) << k;
            EXPECT_EQ(Mark(k), kExcludedMark) << k;
        }
        ExpectNode(16, 4.0, 50.3, 40.0);
        EXPECT_EQ(offset, 40.39);  // 40.0 to 40.78: the masked 40.79 takes no part
    }
}

TEST_F(ConvertFileRasterTest, AFileOfSeveralGridsIsRefusedListingThemAndOneNamedIsRead) {
    path = folder.File("model.tif");
    RasterFile first, second;
    // Values from 20 upward, against 40 upward in the first grid, show which of the two was read.
    second.value = [](int c, int r) { return 20 + c + 0.5 * r; };
    WriteRaster(path, first);
    testing_support::AppendGrid(path, second);
    EXPECT_FALSE(ReadPath(path));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path +
                             " holds 2 grids: GTIFF_DIR:1:" + path + ", GTIFF_DIR:2:" + path +
                             ". Name the one to read as the file, as GDAL names it (such as "
                             "GTIFF_DIR:2:" +
                             path + ").");
    // This name is no path on disk: GDAL's prefix picks the second directory of the same file. The
    // read has to accept it as given, in the form the refusal suggests.
    ASSERT_TRUE(ReadPath("GTIFF_DIR:2:" + path)) << Message();
    ExpectGrid(second, 4.0, 50.0, NorthUp);
}

TEST_F(ConvertFileRasterTest, OnlyRegularLocalFilesAreOpened) {
    WriteRaster(folder.File("model.tif"), RasterFile{});
    // Opening a pipe for reading waits until something writes to it, and nothing does here. The
    // read therefore has to find out what kind of file it is before it opens it, or the test would
    // hang.
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    const std::string vrtOver = VrtOverFixture(5, 4, "3.95, 0.1, 0, 50.35, 0, -0.1");
    // Puts another source into the VRT text. With `relative` "1" the name is looked up beside the
    // VRT; with "0" it is taken as it stands, as the memory and network names need.
    auto over = [&](const std::string& source, const char* relative) {
        std::string text = vrtOver;
        text.replace(text.find("relativeToVRT=\"1\">model.tif"),
                     std::string("relativeToVRT=\"1\">model.tif").size(),
                     std::string("relativeToVRT=\"") + relative + "\">" + source);
        return text;
    };
    const struct {
        const char* what;
        std::string name;  // the file read
        std::string vrt;   // written as the file when not empty
        std::string cause;
    } cases[] = {
        {"a pipe", folder.File("pipe"), "",
         "The raster file " + folder.File("pipe") +
             " is not a regular file (a folder, a pipe or a device): only files can be read."},
        {"a device", "/dev/zero", "",
         "The raster file /dev/zero is not a regular file (a folder, a pipe or a device): only "
         "files can be read."},
        {"a folder", folder.Path().string(), "", " is not a regular file"},
        {"a VRT over a pipe", folder.File("model.vrt"), over("pipe", "1"),
         "pipe, which is not a regular file (a folder, a pipe or a device)"},
        {"a VRT over raw memory", folder.File("model.vrt"),
         over("MEM:::DATAPOINTER=0x1000,PIXELS=5,LINES=4,DATATYPE=Float32", "0"),
         "MEM:::DATAPOINTER"},
        {"a network file system", "/vsicurl/http://127.0.0.1:9/model.tif", "",
         "The import reads files on this computer only, not /vsicurl/http://127.0.0.1:9/"},
        {"a VRT over a network file system", folder.File("model.vrt"),
         over("/vsicurl/http://127.0.0.1:9/model.tif", "0"),
         "The import reads files on this computer only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.vrt.empty()) folder.Write("model.vrt", c.vrt);
        EXPECT_FALSE(ReadPath(c.name));
        // `cause` may be just a part of the message, since for a VRT the text can name the source
        // inside it. The next check pins the beginning, so the refusal has to come through the
        // converter's usual report.
        EXPECT_NE(Message().find(c.cause), std::string::npos) << Message();
        EXPECT_EQ(Message().rfind(UnhandledPrefix(kName), 0), 0u) << Message();
    }
}

// The names of local files through a driver's prefix and GDAL's archives,
// chained too, are taken apart and read.
TEST_F(ConvertFileRasterTest, LocalFilesNamedThroughPrefixesAndArchivesAreRead) {
    RasterFile raster;
    WriteRaster(folder.File("plain.tif"), raster);
    const std::string at = folder.Path().string() + "/";
    // The copies build a zip, a gzip file and a gzip file inside a zip. The last is what the
    // chained name "/vsigzip//vsizip/" takes apart, the outer prefix working on what the inner one
    // delivers.
    testing_support::CopyThroughGdal(at + "plain.tif", "/vsizip/" + at + "model.zip/model.tif");
    testing_support::CopyThroughGdal(at + "plain.tif", "/vsigzip/" + at + "model.tif.gz");
    testing_support::CopyThroughGdal(at + "model.tif.gz", "/vsizip/" + at + "gz.zip/model.tif.gz");
    // In the zip names, braces mark where the archive's own name ends. The subfile names give
    // offset 0 and the full size, so they cover the whole file and must yield the same grid as the
    // plain one.
    for (const std::string& name :
         {"GTIFF_DIR:1:" + at + "plain.tif", "GTIFF_RAW:" + at + "plain.tif",
          "/vsizip/" + at + "model.zip/model.tif", "/vsizip/{" + at + "model.zip}/model.tif",
          "/vsigzip//vsizip/" + at + "gz.zip/model.tif.gz",
          "/vsizip//vsisubfile/0_" + std::to_string(std::filesystem::file_size(at + "model.zip")) +
              "," + at + "model.zip/model.tif",
          "/vsisubfile/0_" + std::to_string(std::filesystem::file_size(at + "plain.tif")) + "," +
              at + "plain.tif"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ReadPath(name)) << Message();
        ExpectGrid(raster, 4.0, 50.0, NorthUp);
    }
}

TEST_F(ConvertFileRasterTest, TheDescriptionOfAHugeOrIrregularFileComesAtOnce) {
    WriteRaster(folder.File("model.tif"), RasterFile{});
    // 500,000,000 columns are far beyond what the import reads, yet the description still has to
    // give their size: it comes from the header, with no row read.
    folder.Write("huge.vrt", VrtOverFixture(500'000'000, 4, "3.95, 1e-7, 0, 50.35, 0, -0.1"));
    std::vector<std::string> lines = DescribeRasterFile(folder.File("huge.vrt"), 1);
    // An ASSERT, because the checks that follow index into the lines: a shorter description would
    // be read out of bounds.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "Size: 500000000 x 4 nodes, 1 band");
    EXPECT_EQ(lines[6],
              "Value range: not stated by the file; the import measures it as it reads (band 1, "
              "Float32, scale 1, offset 0)");

    // Nothing is computed for the window, however long GDAL would take: a VRT
    // filtering with a kernel of 1001 x 1001 weights.
    std::string kernel = VrtOverFixture(5, 4, "3.95, 0.1, 0, 50.35, 0, -0.1");
    std::string weights;
    // The first weight is 1 and the other 1,002,000 are 0. Each pixel would still cost a sum over
    // the whole kernel, so computing a value range here would take noticeably long.
    for (int k = 0; k < 1001 * 1001; ++k) weights += k == 0 ? "1" : " 0";
    // 14 is the length of "<SimpleSource>", and 15 below that of its closing tag. Both are
    // replaced, so the XML stays well formed.
    kernel.replace(kernel.find("<SimpleSource>"), 14,
                   "<KernelFilteredSource><Kernel><Size>1001</Size><Coefs>" + weights +
                       "</Coefs></Kernel>");
    kernel.replace(kernel.find("</SimpleSource>"), 15, "</KernelFilteredSource>");
    folder.Write("kernel.vrt", kernel);
    lines = DescribeRasterFile(folder.File("kernel.vrt"), 1);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6].rfind("Value range: not stated by the file", 0), 0u) << lines[6];

    // Statistics the file states are shown, scaled, and said to be the file's.
    RasterFile stated;
    // The range is stated in stored values and shown after scaling: 40 * 2 = 80 and 44.75 * 2 =
    // 89.5.
    stated.statedRange = {{40, 44.75}};
    stated.scale = 2;
    WriteRaster(folder.File("stated.tif"), stated);
    lines = DescribeRasterFile(folder.File("stated.tif"), 1);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6],
              "Value range: 80.0000 to 89.5000, as the file states it (band 1, Float32, scale 2, "
              "offset 0)");

    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    // A refusal takes the place of the whole description: one line with the reason, without the
    // converter's prefix that ReadPath puts before it.
    EXPECT_EQ(DescribeRasterFile(folder.File("pipe"), 1),
              std::vector<std::string>{"The raster file " + folder.File("pipe") +
                                       " is not a regular file (a folder, a pipe or a device): "
                                       "only files can be read."});
}

// Rows are read in the order the file stores them: GDAL's ASCII grid reader,
// asked for a late row of a cut file first, searches every earlier row again
// for each one it cannot read, and would not end for 40 rows.
TEST_F(ConvertFileRasterTest, ACutTextGridEndsAtItsFirstMissingRow) {
    // The header promises 40 rows of 4 values, but the text stops after 2 values of the second
    // row. The message counts rows from 1, in file order.
    folder.Write("model.asc",
                 "ncols 4\nnrows 40\nxllcorner 4.0\nyllcorner 50.0\ncellsize 0.1\n"
                 "NODATA_value -9999\n41.0 41.1 41.2 41.3\n40.0 40.1\n");
    path = folder.File("model.asc");
    EXPECT_FALSE(ReadPath(path));
    EXPECT_EQ(Message(), UnhandledPrefix(kName) + "The raster file " + path +
                             " ends in row 2 of its 40, after 2 of its 4 values: a grid cut "
                             "short cannot be read.");
}

TEST(RasterUnits, AUnitIsNamedWithItsControlCharactersShown) {
    try {
        // Escape and bell are spelled out as \x1B and \x07 while the printable characters between
        // them stay, so a unit taken from a file cannot send control sequences to whatever shows
        // the message.
        MetresPerUnit("cm\x1b]0;title\a", 2, "g.tif");
        // Reached when nothing was thrown; without it the test would pass in silence.
        ADD_FAILURE() << "a unit that is no length";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(
            error.what(),
            "The values of band 2 of the raster file g.tif are in \"cm\\x1B]0;title\\x07\": "
            "only metres, feet and US survey feet can be read.");
    }
}

TEST(RasterLimits, AGridTooLargeIsRefusedWithItsSize) {
    NodePlan plan;
    // 360 degrees at 24 nodes a degree, plus the closing column, make 8641; 180 degrees make 4321
    // rows.
    plan.x.count = 8641;
    plan.y.count = 4321;
    // A global 2.5' grid: 37,337,761 nodes, 1.1 GiB of table.
    EXPECT_NO_THROW(CheckPointTableFits(plan, std::uint64_t{2} << 30, "g.tif"));
    // std::nullopt stands for an unknown amount of available memory, and a grid is then not
    // refused for lack of it.
    EXPECT_NO_THROW(CheckPointTableFits(plan, std::nullopt, "g.tif"));
    try {
        CheckPointTableFits(plan, std::uint64_t{1} << 30, "g.tif");
        ADD_FAILURE() << "1 GiB is too little";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "The raster grid g.tif has 8641 x 4321 nodes (37337761): its point table "
                     "would take 1.1 GiB of memory, and only 1.0 GiB are available.");
    }
    plan.x.count = 50000;
    plan.y.count = 50000;
    // 2.5 billion nodes are refused although no amount of memory is given, so a limit on the table
    // holds apart from the memory check.
    EXPECT_THROW(CheckPointTableFits(plan, std::nullopt, "g.tif"), std::runtime_error);
}

// A row's buffers are bounded whatever the file declares: a raster or model
// row wider than 4,194,304 nodes (a global grid of 1/3 arc-second) is refused
// from the header, whatever the memory.
TEST(RasterLimits, ARowWiderThanTheBoundIsRefusedWithItsWidth) {
    // 1/3 arc-second makes 360 * 3600 * 3 = 3,888,000 columns, below the bound of 4,194,304. The
    // cases on either side of the bound differ by one column.
    const struct {
        long modelColumns;
        std::uint64_t rasterColumns;
        bool refused;
    } cases[] = {
        {3'888'000, 3'888'000, false},
        {4'194'304, 4'194'304, false},
        {4'194'305, 4'194'305, true},
        {4'194'304, 4'194'305, true},  // the model row of a part of a wider raster
        {500'000'000, 500'000'000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rasterColumns);
        NodePlan plan;
        plan.x.count = c.modelColumns;
        plan.y.count = 4;
        if (!c.refused) {
            EXPECT_NO_THROW(CheckRowFits(plan, c.rasterColumns, std::nullopt, "g.vrt"));
            continue;
        }
        try {
            CheckRowFits(plan, c.rasterColumns, std::nullopt, "g.vrt");
            ADD_FAILURE() << "a row too wide";
        } catch (const std::runtime_error& error) {
            // The message names the model's size but the wider of the two rows: in the fourth case
            // the model row just fits, and the raster row, one column wider, causes the refusal.
            EXPECT_EQ(std::string(error.what()),
                      "The raster grid g.vrt has " + std::to_string(c.modelColumns) +
                          " x 4 nodes (" + std::to_string(c.modelColumns * 4) + "), rows of " +
                          std::to_string(std::max<std::uint64_t>(c.rasterColumns,
                                                                 c.modelColumns)) +
                          " nodes: the import reads rows of 4194304 nodes at most (a global "
                          "grid of 1/3 arc-second).");
        }
    }
}

TEST(RasterEllipsoid, MatchesTheCatalogueByAxisAndInverseFlattening) {
    std::vector<EllipsoidRecord> list(kEllipsoids.begin(), kEllipsoids.end());
    // The match has to be close in both numbers: WGS 84 and GRS 1980 share the axis and differ by
    // 1.5e-6 in inverse flattening, while half a metre on the axis is already another ellipsoid.
    // Of equal records the first one is returned.
    const struct {
        double a, inverseFlattening;
        std::optional<int> position;
    } cases[] = {
        {6378137, 298.257223563, 24},       // WGS 84
        {6378137, 298.257222101, 16},       // GRS 1980: 1.5e-6 from WGS 84
        {6377397.155, 299.1528128, 5},      // Bessel 1841, the first of two alike
        {6378249.2, 293.466021293627, 26},  // Clarke 1880 (IGN)
        {6378388, 297, 19},                 // International 1924
        {6378137.5, 298.257223563, std::nullopt},
        {6371000, 0, std::nullopt},  // a sphere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(MatchingEllipsoid(list, c.a, c.inverseFlattening), c.position);
    }
}

// A row taken at once gives the extremes its nodes give one by one, nodes
// without value skipped, whatever its length and wherever they lie.
TEST(RasterExtremes, ARowTakenAtOnceGivesWhatItsNodesGiveOneByOne) {
    // Lengths on both sides of 8, and some that are no multiple of it, cover a row taken in blocks
    // as well as the nodes left over at its end.
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 37u}) {
        for (std::size_t lowestAt = 0; lowestAt < length; lowestAt += 3) {
            SCOPED_TRACE(std::to_string(length) + " nodes, lowest at " + std::to_string(lowestAt));
            std::vector<double> row(length);
            for (std::size_t m = 0; m < length; ++m) row[m] = 10 + std::sin(3.0 * m);
            row[lowestAt] = -0.5;
            // Placed as far from the end as the lowest is from the start, so both extremes move
            // through the row. A value above the mark shows whether no-value nodes are recognised
            // by equality or by a threshold.
            row[length - 1 - lowestAt] = 40000;  // above the no-value mark
            // This may overwrite the lowest or highest just placed. The comparison still holds,
            // because the expected result is taken from the same finished row.
            for (std::size_t m = 1; m < length; m += 4) row[m] = kNoSeparation;
            // Both start from the same earlier range, so TakeAll has to extend what is there and
            // not begin afresh: where the row has no value below 2, the lowest must stay 2.
            Extremes oneByOne{2, 11};  // from earlier rows
            for (double separation : row) oneByOne.Take(separation);
            Extremes atOnce{2, 11};
            atOnce.TakeAll(row);
            EXPECT_EQ(atOnce.lowest, oneByOne.lowest);
            EXPECT_EQ(atOnce.highest, oneByOne.highest);
        }
    }
    // A row without any value must leave the extremes empty; this is what lets a raster that holds
    // no value be told from one with a range.
    Extremes none;
    none.TakeAll(std::vector<double>(12, kNoSeparation));
    EXPECT_FALSE(none.Any());
}

}  // namespace
}  // namespace brivane
