// The "Netherlands" and "Switzerland" readers: one grid row per line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "model_read.hpp"

namespace brivane {
namespace {

// What the shared tests need to know of one converter: the name its failure messages carry, the
// function that reads the file, and how many values make a full row.
struct Layout {
    const char* name;
    ModelReader convert;
    int columns;
};
const Layout kNetherlands{"ConvertFileNetherlands", ConvertFileNetherlands, 52};
const Layout kSwitzerland{"ConvertFileSwitzerland", ConvertFileSwitzerland, 361};

// A read with the main window's presets: 5' by 3' with the code 99.999, and
// 1000 m.
struct LayoutRead : ModelRead {
    explicit LayoutRead(const Layout& layout) : ModelRead(layout.convert, "model.txt") {
        // The converter function tells the layouts apart. The Netherlands spacing is in radians
        // and the Swiss one in metres, and the Swiss read leaves the code filter as the state has
        // it.
        if (layout.convert == ConvertFileNetherlands) {
            state.dSpacingX = DmsToRadians(0, 5, 0);
            state.dSpacingY = DmsToRadians(0, 3, 0);
            state.sCodeFilter = "99.999";
        } else {
            state.dSpacingX = state.dSpacingY = 1000;
        }
    }
};

// A separation that differs at every node of a generated file.
double Value(int row, int column) {
    // Column 361 adds only 0.0361, less than the 0.1 between rows, so no two nodes share a value.
    // Values rise along a row and from row to row, which puts the lowest at the first node and the
    // highest at the last.
    return 40 + row * 0.1 + column * 0.0001;
}

// Four decimals are all the digits Value has, so the text loses nothing. The separator stands
// between values only: Values(1, 2) gives "40.1001 40.1002".
std::string Values(int row, int count, const std::string& between = " ") {
    std::string line;
    char text[32];
    for (int c = 1; c <= count; ++c) {
        std::snprintf(text, sizeof text, "%.4f", Value(row, c));
        line += (c > 1 ? between : "") + text;
    }
    return line;
}

// Nodes count from 1, row after row: with 52 columns, row 2 column 1 is node 1 * 52 + 1 = 53. An
// ASSERT leaves only this function, so a wrong row reports one node and the calling test goes on.
void ExpectRowHoldsValues(const PointTable& points, int row, int columns) {
    for (int c = 1; c <= columns; ++c) {
        long k = static_cast<long>(row - 1) * columns + c;
        ASSERT_NEAR(points.At(kFieldSeparation, k), Value(row, c), 1e-9) << "node " << k;
        ASSERT_EQ(points.At(kFieldExclusion, k), 0.0) << "node " << k;
    }
}

// Expected position of node `k`, in the units of the table: radians for the Netherlands, metres
// for Switzerland.
struct NodeAt {
    long k;
    double x, y;
};

void ExpectNodes(const PointTable& points, const std::vector<NodeAt>& nodes, double tolerance) {
    for (const NodeAt& node : nodes) {
        EXPECT_NEAR(points.At(kFieldX, node.k), node.x, tolerance) << "node " << node.k;
        EXPECT_NEAR(points.At(kFieldY, node.k), node.y, tolerance) << "node " << node.k;
    }
}

TEST(RowPerLineGrid, NetherlandsRowsRunEastwardsAndSouthwardsFromTheOrigin) {
    // Title, comment, blank line and "end of row 2" must not count as rows or shift the numbering.
    // Row 1 starts with a space and row 4 has no line end, yet both must be read.
    std::string text = "NLGEO 2004\n# 52 columns\n " + Values(1, 52) + "\n\n" + Values(2, 52) +
                       "\nend of row 2\n" + Values(3, 52) + "\n" + Values(4, 52);
    LayoutRead read(kNetherlands);
    ASSERT_TRUE(read.Read(text));
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 4 * 52);
    read.ExpectColumnZeroEmpty();
    // Column 52 lies 51 steps of 5' east of column 1: 3 deg 12' 30" + 4 deg 15' = 7 deg 27' 30".
    // Row 4 lies 3 steps of 3' south of row 1: 53 deg 40' 30" - 9' = 53 deg 31' 30".
    ExpectNodes(points,
                {{1, DmsToRadians(3, 12, 30), DmsToRadians(53, 40, 30)},
                 {52, DmsToRadians(7, 27, 30), DmsToRadians(53, 40, 30)},
                 {53, DmsToRadians(3, 12, 30), DmsToRadians(53, 37, 30)},
                 {208, DmsToRadians(7, 27, 30), DmsToRadians(53, 31, 30)}},
                1e-12);
    for (int row = 1; row <= 4; ++row) ExpectRowHoldsValues(points, row, 52);
    EXPECT_EQ(read.ui.progressBarShown, 1);
    ASSERT_EQ(read.ui.progressCaptions.size(), 4u) << "once per row line";
    EXPECT_EQ(read.ui.progressCaptions.back(), "100 %");
    // Value rises with row and column, so the first and last nodes are the extremes the offset is
    // worked out from.
    EXPECT_DOUBLE_EQ(read.offset, ExpectedOffset(Value(1, 1), Value(4, 52)).offset);
    EXPECT_EQ(read.unitsCode, 1);
    EXPECT_TRUE(read.ui.messages.empty());
}

TEST(RowPerLineGrid, SwitzerlandNodesLieAThousandMetresApart) {
    // Lines end in CR LF here, so the carriage return after the 361st value must not spoil that
    // value or its row.
    std::string text = "CHGeo2004\r\n" + Values(1, 361) + "\r\n# comment\r\n" + Values(2, 361) +
                       "\r\n\r\n" + Values(3, 361) + "\r\n";
    LayoutRead read(kSwitzerland);
    ASSERT_TRUE(read.Read(text));
    const PointTable& points = read.state.dPoints;
    ASSERT_EQ(points.UpperBound(), 3 * 361);
    read.ExpectColumnZeroEmpty();
    // Column 361 is 360 steps east, 480000 + 360000 = 840000, and row 3 is two steps south, 302000
    // - 2000 = 300000. Tolerance 0 demands these metres exactly.
    ExpectNodes(
        points,
        {{1, 480000, 302000}, {361, 840000, 302000}, {362, 480000, 301000}, {1083, 840000, 300000}},
        0);
    for (int row = 1; row <= 3; ++row) ExpectRowHoldsValues(points, row, 361);
    EXPECT_EQ(read.ui.progressCaptions.size(), 3u);
}

struct LineCase {
    const char* name;
    const Layout& layout;
    std::string line;
    long points;  // 0: the line is not a row
};

TEST(RowPerLineLines, OnlyALineWithAFullRowOfValuesIsARow) {
    // Only spaces separate values. A row joined by tabs is one field, and the mixed line is two
    // fields of 26 numbers, so neither reaches 52. Surplus values are dropped and do not begin
    // another row: 53 values still give 52 points.
    const LineCase cases[] = {
        {"51 values", kNetherlands, Values(1, 51), 0},
        {"52 values", kNetherlands, Values(1, 52), 52},
        {"53 values, the first 52 taken", kNetherlands, Values(1, 53), 52},
        {"leading and repeated spaces", kNetherlands, "    " + Values(1, 52, "   "), 52},
        {"values separated by tabs", kNetherlands, Values(1, 52, "\t"), 0},
        {"tabs and spaces", kNetherlands, Values(1, 26, "\t") + " " + Values(1, 26, "\t"), 0},
        {"52 values", kSwitzerland, Values(1, 52), 0},
        {"200 values", kSwitzerland, Values(1, 200), 0},
        {"360 values", kSwitzerland, Values(1, 360), 0},
        {"361 values", kSwitzerland, Values(1, 361), 361},
        {"362 values, the first 361 taken", kSwitzerland, Values(1, 362), 361},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + ": " + c.name);
        LayoutRead read(c.layout);
        // The read succeeds even where the line is no row; only the size of the table tells the
        // cases apart.
        ASSERT_TRUE(read.Read("title\n" + c.line + "\n"));
        ASSERT_EQ(read.state.dPoints.UpperBound(), c.points);
        if (c.points > 0) ExpectRowHoldsValues(read.state.dPoints, 1, c.layout.columns);
    }
}

struct CodeCase {
    const char* filter;
    const char* field;
    bool noValue;
};

// The field stands first in the row, before any value has set the extremes.
TEST(RowPerLineLines, AFieldWrittenAsTheCodeHasNoValue) {
    // The code is compared as text, not as a number: "99.9990" equals 99.999 in value but remains
    // a separation. An empty code matches no field here, so 99.999 is then a value too.
    const CodeCase cases[] = {
        {"99.999", "99.999", true},
        {"99.999", "99.9990", false},
        {"", "99.999", false},
        {"-9999", "-9999", true},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::string("code \"") + c.filter + "\", field " + c.field);
        LayoutRead read(kNetherlands);
        read.state.sCodeFilter = c.filter;
        std::string line = c.field;
        // Even columns hold 40.0 and odd ones 41.0, so the other fields alone span 40 to 41.
        for (int column = 2; column <= 52; ++column) line += column % 2 ? " 41.0" : " 40.0";
        ASSERT_TRUE(read.Read(line));
        const PointTable& points = read.state.dPoints;
        double field = TextToDouble(c.field);
        EXPECT_EQ(points.At(kFieldSeparation, 1), c.noValue ? kNoSeparation : field);
        EXPECT_EQ(points.At(kFieldExclusion, 1), c.noValue ? kExcludedMark : 0.0);
        EXPECT_EQ(points.At(kFieldSeparation, 2), 40.0);
        // A node without a value must stay out of the extremes. With the code 99.999 the range is
        // 40 to 41; with an empty code the same field counts and the range is 40 to 99.999.
        double lowest = c.noValue ? 40.0 : std::min(40.0, field);
        double highest = c.noValue ? 41.0 : std::max(41.0, field);
        EXPECT_DOUBLE_EQ(read.offset, ExpectedOffset(lowest, highest).offset);
    }
}

TEST(RowPerLineFile, WithoutARowLineGivesAnEmptyTable) {
    for (const Layout* layout : {&kNetherlands, &kSwitzerland}) {
        SCOPED_TRACE(layout->name);
        LayoutRead read(*layout);
        // A table left from an earlier read, with a mark in column zero, shows that the converter
        // clears old content even when it finds no row.
        read.state.dPoints.ResizeDiscarding(10);
        read.state.dPoints.At(kFieldX, 0) = 1;
        ASSERT_TRUE(read.Read("title\n\n1 2 3\n"))
            << "the extremes stay at the marker, which is accepted";
        EXPECT_EQ(read.state.dPoints.UpperBound(), 0);
        read.ExpectColumnZeroEmpty();
        EXPECT_NEAR(read.offset, 99999.999, 0.0011);
        EXPECT_TRUE(read.ui.progressCaptions.empty());
    }
}

TEST(RowPerLineFile, FailuresAreReportedUnderTheConvertersName) {
    for (const Layout* layout : {&kNetherlands, &kSwitzerland}) {
        SCOPED_TRACE(layout->name);
        LayoutRead missing(*layout);
        EXPECT_FALSE(missing.ReadPath("/no/such/model.txt"));
        EXPECT_EQ(missing.ui.Texts(),
                  std::vector<std::string>{CannotOpenText(layout->name, "/no/such/model.txt")});
    }
}

// Lowest and highest that sum to 0 are a range like any other: offset 0.
TEST(RowPerLineFile, ConvertsARangeWhoseEndsSumToZero) {
    for (const Layout* layout : {&kNetherlands, &kSwitzerland}) {
        for (const char* ends : {"-5 5", "-7.5 7.5", "0 0"}) {
            SCOPED_TRACE(std::string(layout->name) + " " + ends);
            std::string line = ends;
            // `ends` already supplies columns 1 and 2. The zeros that fill the row lie within the
            // range, so the extremes stay the two ends.
            for (int c = 3; c <= layout->columns; ++c) line += " 0";
            LayoutRead read(*layout);
            ASSERT_TRUE(read.Read(line + "\n"));
            EXPECT_TRUE(read.ui.messages.empty());
            EXPECT_EQ(read.offset, 0);
            EXPECT_EQ(read.unitsCode, 1);
        }
    }
}

TEST(RowPerLineFixtures, TheSampleModelsReadAsWholeGrids) {
    const std::filesystem::path fixtures(FIXTURES);
    LayoutRead netherlands(kNetherlands);
    ASSERT_TRUE(netherlands.ReadPath((fixtures / "netherlands/model.txt").string()));
    EXPECT_EQ(netherlands.state.dPoints.UpperBound(), 3 * 52);
    EXPECT_EQ(netherlands.ui.progressCaptions.size(), 3u);
    int noValue = 0;
    for (long k = 1; k <= 3 * 52; ++k) {
        // The comparison adds 1 for each excluded node.
        noValue += netherlands.state.dPoints.At(kFieldExclusion, k) == kExcludedMark;
    }
    EXPECT_EQ(noValue, 1) << "the one node written as the code";

    LayoutRead switzerland(kSwitzerland);
    ASSERT_TRUE(switzerland.ReadPath((fixtures / "switzerland/model.txt").string()));
    EXPECT_EQ(switzerland.state.dPoints.UpperBound(), 2 * 361);
    // The last node is in row 2, one step of 1000 m south of 302000.
    EXPECT_EQ(switzerland.state.dPoints.At(kFieldY, 2 * 361), 301000);
}

}  // namespace
}  // namespace brivane
