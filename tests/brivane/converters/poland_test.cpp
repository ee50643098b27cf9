// The "Poland PL_Geoid_2011" reader: a tab-separated node list placed into
// the grid over its extent.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "model_read.hpp"
#include "text_lines.hpp"

namespace brivane {
namespace {

using testing_support::Lines;

// The preset's 0.01 decimal degrees, as the main window captures it.
const double kStep = 0.01 * kPiTenDigits / 180;

// A read with the preset spacing, or the one a case gives.
struct PolandRead : ModelRead {
    // Both spacings are in radians. They go into the state here, before a read can run, because
    // the number of rows and columns and the place of each line in the grid are derived from them.
    explicit PolandRead(double spacingX = kStep, double spacingY = kStep)
        : ModelRead(ConvertFilePoland, "model.txt") {
        state.dSpacingX = spacingX;
        state.dSpacingY = spacingY;
    }
};

// Point k counts from 1, row by row from the south-west. EXPECT_DOUBLE_EQ allows 4 units in the
// last place, which absorbs rounding between a position converted from degrees and one stepped
// from the grid's edge.
void ExpectPosition(const PointTable& points, long k, double x, double y) {
    EXPECT_DOUBLE_EQ(points.At(kFieldX, k), x) << "point " << k;
    EXPECT_DOUBLE_EQ(points.At(kFieldY, k), y) << "point " << k;
}

TEST(PolandGrid, NodesFillTheGridOverTheirExtentFromTheSouthWest) {
    PolandRead read;
    // The fields are latitude, longitude and separation. Longitudes 14.0 to 14.02 give 3 columns
    // and latitudes 52.0 to 52.01 give 2 rows, so the last line, in row 1 and column 0, becomes
    // point 1 * 3 + 0 + 1 = 4.
    ASSERT_TRUE(read.Read(Lines({"52.0\t14.0\t30.1", "52.0\t14.02\t30.3", "52.01\t14.0\t30.2"})));
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 6) << "3 columns, 2 rows";
    EXPECT_EQ(read.Separations(),
              (std::vector<double>{30.1, kNoSeparation, 30.3, 30.2, kNoSeparation, kNoSeparation}));
    for (long k : {1, 3, 4}) EXPECT_EQ(points.At(kFieldExclusion, k), 0.0);
    // A node that no line fills carries two signs of it, the no-value separation and the exclusion
    // mark, and the two must agree.
    for (long k : {2, 5, 6}) EXPECT_EQ(points.At(kFieldExclusion, k), kExcludedMark);
    read.ExpectColumnZeroEmpty();
    const double west = DegreesToRadians(14.0), south = DegreesToRadians(52.0);
    // Filled nodes take the position their line gives, while empty ones are stepped from the west
    // and south edges. So point 3 is compared with 14.02 degrees itself, but point 2 with west
    // plus one step.
    ExpectPosition(points, 1, west, south);
    ExpectPosition(points, 2, west + kStep, south);
    ExpectPosition(points, 3, DegreesToRadians(14.02), south);
    ExpectPosition(points, 4, west, DegreesToRadians(52.01));
    ExpectPosition(points, 5, west + kStep, south + kStep);
    ExpectPosition(points, 6, west + 2 * kStep, south + kStep);
    // The offset follows from the lowest and highest separations in the file, 30.1 and 30.3. The
    // marker in the empty nodes must not enter that range.
    ExpectedOffset expected(30.1, 30.3);
    EXPECT_DOUBLE_EQ(read.offset, expected.offset);
    EXPECT_EQ(read.unitsCode, expected.unitsCode);
    EXPECT_EQ(read.ui.progressBarShown, 1);
    EXPECT_TRUE(read.ui.messages.empty());
}

struct LineCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<double> separations;  // of points 1 to N
};

TEST(PolandLines, OnlyLinesOfThreeTabSeparatedFieldsHoldANode) {
    // A dropped line must not widen the extent either: in the first case latitude 52.01 would add
    // a second row, and two separations would come back instead of one. In the "#x" case latitude
    // 0 lies south of 0.01, so 30.2 becomes point 1 and 30.1 point 2.
    const LineCase cases[] = {
        {"spaces instead of tabs", {"52.0\t14.0\t30.1", "52.01 14.0 30.2"}, {30.1}},
        {"fewer than three fields", {"52.0\t14.0\t30.1", "52.01\t14.0"}, {30.1}},
        {"\"#\" alone is a comment", {"52.0\t14.0\t30.1", "#\t52.01\t14.0\t30.2"}, {30.1}},
        {"\"#x\" reads as latitude 0", {"0.01\t14.0\t30.1", "#x\t14.0\t30.2"}, {30.2, 30.1}},
        {"leading spaces, empty fields and a fourth field",
         {"  52.0\t\t14.0\t30.1", "52.01\t14.0\t\t30.2\t7"},
         {30.1, 30.2}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolandRead read;
        ASSERT_TRUE(read.Read(Lines(c.lines)));
        EXPECT_EQ(read.Separations(), c.separations);
    }
}

// Latitude 52.0001 lies a hundredth of a step north of 52.0 and rounds to row 0, so the third line
// lands on point 1, which the first already holds. The later line wins with its separation and its
// position, which stays as written and is not moved to the exact grid node.
TEST(PolandLines, ALaterLineForTheSameNodeReplacesTheEarlierOne) {
    PolandRead read;
    ASSERT_TRUE(
        read.Read(Lines({"52.0\t14.0\t30.1", "52.01\t14.01\t30.4", "52.0001\t14.0\t30.2"})));
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 4);
    EXPECT_EQ(points.At(kFieldSeparation, 1), 30.2);
    ExpectPosition(points, 1, DegreesToRadians(14.0), DegreesToRadians(52.0001));
    EXPECT_DOUBLE_EQ(read.offset, ExpectedOffset(30.1, 30.4).offset)
        << "the replaced separation still counts for the extremes";
}

TEST(PolandFile, WithoutADataLineIsASingleNodeWithoutValue) {
    PolandRead read;
    // The table starts with 20 points so that an upper bound of 1 after the read shows that the
    // read sized it anew.
    read.state.dPoints.ResizeDiscarding(20);
    ASSERT_TRUE(read.Read(Lines({"#\tlatitude\tlongitude\tN", "", "52.0 14.0 30.1"})))
        << "the extremes stay at the marker, which is accepted";
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 1);
    EXPECT_EQ(points.At(kFieldSeparation, 1), kNoSeparation);
    EXPECT_EQ(points.At(kFieldExclusion, 1), kExcludedMark);
    // With no node read, the extent runs from the marker to itself: 0 steps, hence 1 node, placed
    // at the marker's own value in both coordinates.
    ExpectPosition(points, 1, 99999.999, 99999.999);
    EXPECT_NEAR(read.offset, 99999.999, 0.0011);
}

// A list may have any gaps: its nodes fill as few of the grid's nodes as they
// do, however far apart they lie.
TEST(PolandGrid, HoldsListsWithAnyGaps) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        // Rows times columns, where an axis has its extent divided by 0.01 degrees, plus 1: 0 to
        // 1.92 gives 193, and 0 to 0.11 on both axes gives 12 * 12 = 144.
        long nodes;
        long filled;  // nodes that hold a value
    } cases[] = {
        {"12 nodes spread over a 30 x 30 grid",
         {"0\t0\t30.1", "0\t0.29\t30.2", "0.29\t0\t30.3", "0.29\t0.29\t30.4", "0.1\t0.1\t30.5",
          "0.1\t0.2\t30.6", "0.2\t0.1\t30.7", "0.2\t0.2\t30.8", "0.05\t0.25\t30.9",
          "0.25\t0.05\t31.0", "0.15\t0.15\t31.1", "0.27\t0.13\t31.2"},
         900,
         12},
        {"1 row of 128 nodes over 2 data lines", {"0\t0\t30.1", "0\t1.27\t30.2"}, 128, 2},
        {"1 row of 129 nodes over 2 data lines", {"0\t0\t30.1", "0\t1.28\t30.2"}, 129, 2},
        {"144 nodes over 2 data lines, corner to corner",
         {"0\t0\t30.1", "0.11\t0.11\t30.2"},
         144,
         2},
        {"193 nodes over 3 data lines and a comment",
         {"0\t0\t30.1", "#\t0\t0.5\t30.3", "0\t1.0\t30.2", "0\t1.92\t30.2"},
         193,
         3},
        {"1 row of 100,001 nodes over 2 data lines", {"0\t0\t30.1", "0\t1000\t30.2"}, 100'001, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolandRead read;
        ASSERT_TRUE(read.Read(Lines(c.lines)));
        EXPECT_EQ(read.state.dPoints.UpperBound(), c.nodes);
        long filled = 0;
        for (long k = 1; k <= c.nodes; ++k)
            filled += read.state.dPoints.At(kFieldExclusion, k) == 0;
        EXPECT_EQ(filled, c.filled);
    }
}

struct FailureCase {
    const char* name;
    double spacingX, spacingY;
    std::vector<std::string> lines;
    bool reserved;  // the failure comes after the table was sized
};

TEST(PolandFailures, AGridThatCannotBeBuiltIsAFormatError) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<std::string> twoNodes = {"52.0\t14.0\t30.1", "52.01\t14.01\t30.2"};
    // Spacings are in radians, so 1e-12 cuts the 0.01 degrees between the two nodes into about
    // 1.7e8 columns. The size cases lie just past 100,000,000 nodes: 10000 * 10001 = 100,010,000,
    // and one row of 100,000,001.
    const FailureCase cases[] = {
        {"spacing X 0", 0, kStep, twoNodes, false},
        {"spacing Y 0", kStep, 0, twoNodes, false},
        {"spacing 0 over a single node", 0, 0, {"52.0\t14.0\t30.1"}, false},
        {"negative spacing", -kStep, kStep, twoNodes, false},
        {"spacing not a number", std::nan(""), kStep, twoNodes, false},
        {"infinite spacing", kStep, infinity, twoNodes, false},
        {"10000 rows by 10001 columns", kStep, kStep, {"0\t0\t30.1", "99.99\t100\t30.2"}, false},
        {"columns beyond any table", 1e-12, kStep, twoNodes, false},
        {"infinite extent", kStep, kStep, {"0\t0\t30.1", "0\t1e999\t30.2"}, false},
        {"1 row of 100,000,001 nodes", kStep, kStep, {"0\t0\t30.1", "0\t1000000\t30.2"}, false},
        {"4 far-apart lines over 10001 x 10000 nodes",
         kStep,
         kStep,
         {"0\t0\t30.1", "99.99\t0\t30.2", "0\t100\t30.3", "50\t50\t30.4"},
         false},
        // 1.5 steps: 2 columns, but the far node rounds to column 3.
        {"a node beyond the far edge",
         DegreesToRadians(0.01),
         kStep,
         {"0\t0\t30.1", "0\t0.015\t30.2"},
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        PolandRead read(c.spacingX, c.spacingY);
        EXPECT_FALSE(read.Read(Lines(c.lines)));
        EXPECT_EQ(read.ui.Texts(), std::vector<std::string>{kCannotComputeText});
        // A negative upper bound means that the table was never sized. This tells a grid refused
        // by its dimensions from one that fails later, while its nodes are being placed.
        EXPECT_EQ(read.state.dPoints.UpperBound() >= 0, c.reserved);
    }
}

TEST(PolandFailures, OtherFailuresAreReportedUnderTheConvertersName) {
    PolandRead missing;
    EXPECT_FALSE(missing.ReadPath("/no/such/model.txt"));
    EXPECT_EQ(missing.ui.Texts(),
              std::vector<std::string>{CannotOpenText("ConvertFilePoland", "/no/such/model.txt")});
}

// Lowest and highest that sum to 0 are a range like any other: offset 0.
TEST(PolandFile, ConvertsARangeWhoseEndsSumToZero) {
    // The 1 in the second case lies inside the range and leaves the ends at -7.5 and 7.5. In the
    // third both ends are 0 themselves.
    const std::vector<std::string> cases[] = {
        {"52.0\t14.0\t-5", "52.01\t14.0\t5"},
        {"52.0\t14.0\t-7.5", "52.01\t14.0\t7.5", "52.02\t14.0\t1"},
        {"52.0\t14.0\t0", "52.01\t14.0\t0"},
    };
    for (const std::vector<std::string>& lines : cases) {
        SCOPED_TRACE(lines.front());
        PolandRead read;
        ASSERT_TRUE(read.Read(Lines(lines)));
        EXPECT_TRUE(read.ui.messages.empty());
        EXPECT_EQ(read.offset, 0);
        EXPECT_EQ(read.unitsCode, 1);
    }
}

TEST(PolandProgress, ShownEvery1001LinesCountingOnIntoTheSecondPass) {
    // 2000 lines of the same length: lines 1001 of the first pass, then 2 and
    // 1003 of the second.
    PolandRead read;
    ASSERT_TRUE(read.Read(Lines(std::vector<std::string>(2000, "52.00\t14.00\t30.10"))));
    EXPECT_EQ(read.state.dPoints.UpperBound(), 1);
    EXPECT_EQ(read.ui.progressCaptions, (std::vector<std::string>{"50 %", "0 %", "50 %"}));
}

TEST(PolandFixture, TheSampleListFillsAThreeByFourGrid) {
    PolandRead read;
    ASSERT_TRUE(read.ReadPath((std::filesystem::path(FIXTURES) / "poland/model.txt").string()));
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 12);
    // The list has no line for row 1, column 1, and two for row 1, column 2.
    for (long k = 1; k <= 12; ++k) {
        // With 4 columns, row 1 and column 1 is point 1 * 4 + 1 + 1 = 6, the gap; the node with
        // two lines is its neighbour, point 7.
        EXPECT_EQ(points.At(kFieldExclusion, k), k == 6 ? kExcludedMark : 0.0) << "point " << k;
    }
    EXPECT_EQ(points.At(kFieldSeparation, 7), 33.2777);
    // Point 12 is the north-east corner, row 2 and column 3.
    ExpectPosition(points, 12, DegreesToRadians(19.03), DegreesToRadians(52.02));
}

}  // namespace
}  // namespace brivane
