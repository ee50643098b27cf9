// Geoid grids GDAL 3.6 turns away or reads as plain images: ISG files whose
// limits are their outer nodes, or whose angles are in degrees, minutes and
// seconds, or whose header is long; and GeographicLib's PGM geoids. Each is
// checked at its nodes against the values the file holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "converters.hpp"
#include "model_read.hpp"
#include "raster_isg_header.hpp"
#include "raster_pgm_geoid.hpp"

namespace brivane {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

std::string FixtureText(const std::string& name) {
    std::ifstream file(std::string(FIXTURES) + "/isg/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class GeoidGridImport : public ::testing::Test, public ModelRead {
  protected:
    GeoidGridImport() : ModelRead(ConvertFileRaster, "model.isg") {
        state.tEllipsoids.assign(kEllipsoids.begin(), kEllipsoids.end());
    }

    std::string Message() const { return ui.messages.empty() ? "" : ui.messages.back().text; }

    // Every node of the model holds `value`(row from the north, column from
    // the west) of a grid of `rows` x `columns` nodes from `west`, `north` at
    // `step` degrees; `noData` values give nodes without a value.
    template <typename Value>
    void ExpectNodes(long rows, long columns, double west, double north, double stepX, double stepY,
                     Value value, double noData = -9999) {
        ASSERT_EQ(N(), rows * columns);
        int wrong = 0;
        for (long k = 1; k <= N() && wrong < 5; ++k) {
            long row = std::lround(north / stepY - Y(k) / kRadiansPerDegree / stepY);
            long column = std::lround(X(k) / kRadiansPerDegree / stepX - west / stepX);
            bool placed = row >= 0 && row < rows && column >= 0 && column < columns &&
                          std::fabs(Y(k) / kRadiansPerDegree - (north - row * stepY)) < 1e-9 &&
                          std::fabs(X(k) / kRadiansPerDegree - (west + column * stepX)) < 1e-9;
            double expected = placed ? value(row, column) : 0;
            bool agrees =
                placed && (expected == noData ? Separation(k) == kNoSeparation
                                              : std::fabs(Separation(k) - expected) < 1e-4);
            if (!agrees) {
                ++wrong;
                ADD_FAILURE() << "node " << k << " at " << X(k) / kRadiansPerDegree << " "
                              << Y(k) / kRadiansPerDegree << " holds " << Separation(k);
            }
        }
    }
};

// The values of test.isg, rows from the north; GDAL reads them in single
// precision.
double TestIsgValue(long row, long column) {
    static const double values[4][6] = {{30.1234, 31.2222, 32.3456, 33.4444, 34.5678, 36.6666},
                                        {41.1111, 42.2345, 43.3333, 44.4567, 45.5555, 46.6789},
                                        {51.4321, 52.9753, 53.6543, 54.8642, -9999, -9999},
                                        {61.9999, 62.8888, 63.7777, 64.6666, -9999, -9999}};
    return static_cast<float>(values[row][column]);
}

// GDAL's own fixture, limits at the cell edges: read by GDAL as it is.
TEST_F(GeoidGridImport, GdalsIsgFixtureWithCellEdgeLimits) {
    folder.Write("model.isg", FixtureText("test.isg"));
    ASSERT_TRUE(ReadPath(folder.File("model.isg"))) << Message();
    ExpectNodes(4, 6, 120.125, 40.875, 0.25, 0.25, TestIsgValue);
}

// ISG 2.0 with the outer nodes as limits, in degrees, minutes and seconds.
TEST_F(GeoidGridImport, IsgWithNodeLimitsInDegreesMinutesAndSeconds) {
    folder.Write("model.isg", FixtureText("nodes_dms.isg"));
    ASSERT_TRUE(ReadPath(folder.File("model.isg"))) << Message();
    auto value = [](long row, long column) -> double {
        if (row == 1 && column == 2) return -9999;
        return static_cast<float>(51.1 - row + 0.1 * column);
    };
    ExpectNodes(4, 4, -1.5, 45.05, 0.025, 1.0 / 60, value);
}

// GDAL's fixture of a header longer than a kilobyte (ISG 2.0, node limits,
// a spacing written as 0.008333), with values appended.
TEST_F(GeoidGridImport, GdalsLongHeaderFixtureWithValuesAppended) {
    auto value = [](long row, long column) {
        return static_cast<float>(40 + 0.01 * row - 0.001 * column);
    };
    std::string text = FixtureText("header_larger_than_1024bytes.isg");
    ASSERT_FALSE(text.empty());
    for (long row = 0; row < 241; ++row) {
        for (long column = 0; column < 321; ++column) {
            char number[32];
            std::snprintf(number, sizeof number, " %.4f", static_cast<double>(value(row, column)));
            text += number;
        }
        text += '\n';
    }
    folder.Write("model.isg", text);
    ASSERT_TRUE(ReadPath(folder.File("model.isg"))) << Message();
    ExpectNodes(241, 321, 13.0, 47.0, 0.0125, 1.0 / 120, value);
}

// The headers of GDAL's fixtures give the geometry GDAL's own later readers
// give them (its autotests' geotransforms, at the cell edges).
TEST(IsgHeader, GivesTheGeometryGdalsAutotestsExpect) {
    const struct {
        const char* fixture;
        double west, stepX, north, stepY;
        bool nodes, rewritten;
    } cases[] = {
        {"test.isg", 120.0, 0.25, 41.0, 0.25, false, false},
        {"header_dms.isg", 119.9875, 0.025, 50.0083333333, 0.01666666666, true, true},
        {"header_larger_than_1024bytes.isg", 12.99375, 0.0125, 47.00416666666666,
         0.008333333333333333, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::optional<IsgHeader> header = ParseIsgHeader(FixtureText(c.fixture));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->nodeLimits, c.nodes);
        EXPECT_EQ(GdalNeedsCellEdgeHeader(*header), c.rewritten);
        std::optional<IsgHeader> edges = ParseIsgHeader(CellEdgeHeader(*header));
        ASSERT_TRUE(edges);
        EXPECT_FALSE(edges->nodeLimits);
        EXPECT_FALSE(GdalNeedsCellEdgeHeader(*edges));
        EXPECT_NEAR(edges->lonMin, c.west, 1e-8);
        EXPECT_NEAR(edges->deltaLon, c.stepX, 1e-8 * c.stepX);
        EXPECT_NEAR(edges->latMax, c.north, 1e-8);
        EXPECT_NEAR(edges->deltaLat, c.stepY, 1e-8 * c.stepY);
        EXPECT_EQ(edges->rows, header->rows);
        EXPECT_EQ(edges->columns, header->columns);
    }
}

// Limits that fit neither the cells nor the nodes are left to GDAL, which
// refuses them; its reason, logged only as a debug message, is the user's.
TEST_F(GeoidGridImport, AnInconsistentIsgIsRefusedWithGdalsLoggedReason) {
    std::string text = FixtureText("test.isg");
    text.replace(text.find("121.5000"), 8, "121.6000");
    EXPECT_FALSE(ParseIsgHeader(text));
    folder.Write("model.isg", text);
    EXPECT_FALSE(ReadPath(folder.File("model.isg")));
    EXPECT_NE(Message().find("ISG: Inconsistent extent/resolution/raster dimension."),
              std::string::npos)
        << Message();
}

// A GeographicLib geoid PGM of 8 x 5 nodes (45 degrees), written here:
// "P5", the header's comments, 16-bit big-endian values.
std::string PgmGeoidFile(const std::string& comments, long width, long height,
                         std::uint16_t (*raw)(long row, long column)) {
    std::string file = "P5\n# Geoid file in PGM format for the GeographicLib::Geoid class\n" +
                       comments + std::to_string(width) + " " + std::to_string(height) +
                       "\n65535\n";
    for (long row = 0; row < height; ++row) {
        for (long column = 0; column < width; ++column) {
            std::uint16_t value = raw(row, column);
            file += static_cast<char>(value >> 8);
            file += static_cast<char>(value & 0xFF);
        }
    }
    return file;
}

std::uint16_t RawValue(long row, long column) {
    return static_cast<std::uint16_t>(30000 + 100 * row + 7 * column);
}

const char kEgmComments[] =
    "# Description test grid\n# Offset -108\n# Scale 0.003\n# Origin 90N 0E\n"
    "# AREA_OR_POINT Point\n# Vertical_Datum WGS84\n";

// Heights as the header's formula gives them, on a global grid from 90 N and
// 0 E served from 180 W to 180 E: the column at 180 E is the one at 180 W.
TEST_F(GeoidGridImport, AGeographicLibPgmGeoidIsAGlobalModelWithItsOffsetAndScale) {
    folder.Write("egm.pgm", PgmGeoidFile(kEgmComments, 8, 5, RawValue));
    ASSERT_TRUE(ReadPath(folder.File("egm.pgm"))) << Message();
    auto height = [](long row, long column) {
        return -108 + 0.003 * RawValue(row, (column + 4) % 8);  // column 0 at 180 W
    };
    ExpectNodes(5, 9, -180, 90, 45, 45, height);
}

// Other PGM files are no GeographicLib geoids: without the offset or scale,
// with another origin, or a grid that does not cover the globe.
TEST(PgmGeoidHeader, OnlyGeographicLibsGeoidHeaderIsTaken) {
    ASSERT_TRUE(ParsePgmGeoid(PgmGeoidFile(kEgmComments, 8, 5, RawValue)));
    const std::optional<PgmGeoid> geoid = ParsePgmGeoid(PgmGeoidFile(kEgmComments, 8, 5, RawValue));
    EXPECT_EQ(geoid->offset, -108);
    EXPECT_EQ(geoid->scale, 0.003);
    EXPECT_EQ(geoid->Spacing(), 45);
    const struct {
        std::string comments;
        long width, height;
    } refused[] = {
        {"# Offset -108\n", 8, 5},
        {"# Scale 0.003\n", 8, 5},
        {"# Offset -108\n# Scale 0.003\n# Origin 90S 180W\n", 8, 5},
        {"# Offset -108\n# Scale 0.003\n", 8, 4},
        {"# Offset -108\n# Scale 0\n", 8, 5},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.comments);
        EXPECT_FALSE(ParsePgmGeoid(PgmGeoidFile(c.comments, c.width, c.height, RawValue)));
    }
}

}  // namespace
}  // namespace brivane
