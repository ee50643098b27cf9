/*
 * Checks how a text grid of separations becomes a table of numbered nodes, an offset and a units
 * code, and which message a refused text leaves. Each test composes three header lines (latitude
 * bounds, longitude bounds, the two steps) and data lines, or names a stored file, and passes that
 * to the converter through the fixture class. Rows run from north to south and each begins on a
 * new line, so the header decides how many data lines are consumed. Tests that read repeatedly
 * clear the recorded messages or captions wherever they compare a complete list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters.hpp"
#include "model_read.hpp"
#include "numbers.hpp"

namespace brivane {
namespace {

const std::string kFailure = UnhandledPrefix("ConvertFileLaReunion");

// One row of 5 columns per line: 0 to 0.5 N by 0.5, 0 to 1 E by 0.25.
const std::string kTwoRowsOfFive = "0 0.5\n0 1\n0.5 0.25\n";

// `columns` columns, 0 E eastwards by 0.25, in one row (0 N to 0 N).
std::string OneRowHeader(int columns) {
    // The latitude step is 1 although a single row needs none, because a step of 0 is refused as a
    // division by zero. Nine columns give an eastern bound of (9 - 1) * 0.25 = 2, written as
    // 2.000000.
    return "0 0\n0 " + std::to_string((columns - 1) * 0.25) + "\n1 0.25\n";
}

class ConvertFileLaReunionTest : public ::testing::Test, public ModelRead {
  protected:
    ConvertFileLaReunionTest() : ModelRead(ConvertFileLaReunion, "model.txt") {}
};

TEST_F(ConvertFileLaReunionTest, PlacesNodesRowByRowFromTheNorthWest) {
    // 20 to 21 N by 0.5, 55 to 56 E by 0.25: 3 rows of 5, one line each.
    ASSERT_TRUE(ReadPath(std::string(FIXTURES) + "/la_reunion/example.txt"))
        << testing::PrintToString(ui.Texts());
    ASSERT_EQ(state.dPoints.UpperBound(), 15);
    ExpectValuedNodes(
        {{1, 55, 21, 40.1}, {5, 56, 21, 40.5}, {6, 55, 20.5, 41.1}, {15, 56, 20, 42.5}});
    ExpectColumnZeroEmpty();
    EXPECT_EQ(state.dSpacingX, DegreesToRadians(0.25));
    EXPECT_EQ(state.dSpacingY, DegreesToRadians(0.5));
    EXPECT_EQ(offset, 41.3);  // midpoint of 40.1 and 42.5
    EXPECT_EQ(unitsCode, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ConvertFileLaReunionTest, WrapsEachRowOverLinesOfEightValues) {
    const struct {
        const char* data;  // two rows of 16 or 17 values
        int columns;
    } cases[] = {
        {"1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16\n"
         "17 18 19 20 21 22 23 24\n25 26 27 28 29 30 31 32\n",
         16},
        {"1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16\n17\n"
         "18 19 20 21 22 23 24 25\n26 27 28 29 30 31 32 33\n34\n",
         17},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.columns);
        std::string header = "0 0.5\n0 " + std::to_string((c.columns - 1) * 0.25) + "\n0.5 0.25\n";
        ASSERT_TRUE(Read(header + c.data)) << testing::PrintToString(ui.Texts());
        ASSERT_EQ(state.dPoints.UpperBound(), 2 * c.columns);
        // The values count from 1, so each must equal its own node number; a lost, doubled or
        // shifted value shows at once.
        for (long k = 1; k <= 2 * c.columns; ++k) EXPECT_EQ(Separation(k), k);
        long firstOfRow2 = c.columns + 1;
        EXPECT_NEAR(X(firstOfRow2), 0, 1e-12);
        EXPECT_NEAR(Y(firstOfRow2), 0, 1e-12);
        EXPECT_NEAR(X(c.columns), DegreesToRadians((c.columns - 1) * 0.25), 1e-12);
        // A row of 16 fills two lines and a row of 17 needs a third for its last value, so two
        // rows take 4 or 6 lines.
        EXPECT_EQ(ui.progressCaptions.size(), c.columns == 16 ? 4u : 6u) << "one per data line";
        ui.progressCaptions.clear();
    }
}

TEST_F(ConvertFileLaReunionTest, ReadsValuesWithThePointAsTheOnlyDecimalMark) {
    ASSERT_TRUE(Read(OneRowHeader(3) + "45,75 45.75 -1,5e2\n"));
    // A number ends at the comma and the rest up to the next space is dropped, exponent included:
    // 45,75 gives 45 and -1,5e2 gives -1, not -150.
    EXPECT_EQ(Separations(), (std::vector<double>{45, 45.75, -1}));
}

TEST_F(ConvertFileLaReunionTest, SkipsEmptyLinesButCountsLinesOfSpaces) {
    ASSERT_TRUE(Read(kTwoRowsOfFive + "1 2 3 4 5\n\n\r\n6 7 8 9 10\n"));
    EXPECT_EQ(Separations(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The blank line is the second row's line: five values are missing.
    EXPECT_FALSE(Read(kTwoRowsOfFive + "1 2 3 4 5\n   \n6 7 8 9 10\n"));
    EXPECT_EQ(ui.Texts().back(), kCannotComputeText);
}

TEST_F(ConvertFileLaReunionTest, TakesAtMostEightValuesFromALine) {
    // Nine columns take a line of eight and a line of one. The 99 is a ninth value on the first
    // line and is dropped, and the double space before 5 yields no value of its own.
    ASSERT_TRUE(Read(OneRowHeader(9) + "1 2 3 4  5 6 7 8 99\n9\n"));
    EXPECT_EQ(Separations(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ConvertFileLaReunionTest, IgnoresWhatFollowsTheLastRow) {
    ASSERT_TRUE(Read(kTwoRowsOfFive + "1 2 3 4 5\n6 7 8 9 10\n11 12 13\nend\n"));
    EXPECT_EQ(state.dPoints.UpperBound(), 10);
}

TEST_F(ConvertFileLaReunionTest, StoresNodesOf9999WithoutValue) {
    // The marker is matched by its value, so 9999.000 counts as well, while 9999.0001 is an
    // ordinary separation and becomes the highest of the range.
    ASSERT_TRUE(Read(OneRowHeader(5) + "40 9999 9999.0001 42 9999.000\n"));
    EXPECT_EQ(Separations(),
              (std::vector<double>{40, kNoSeparation, 9999.0001, 42, kNoSeparation}));
    EXPECT_EQ(Mark(2), kExcludedMark);
    EXPECT_EQ(Mark(3), 0.0);
    EXPECT_EQ(Mark(5), kExcludedMark);
    EXPECT_EQ(offset, 5019.5);  // midpoint of 40 and 9999.0001, rounded down

    ASSERT_TRUE(Read(OneRowHeader(4) + "40 9999 43 42\n"));
    EXPECT_EQ(offset, 41.5);
    EXPECT_EQ(unitsCode, 1);
}

TEST_F(ConvertFileLaReunionTest, AGridWithoutAnyValueTakesTheMarkerAsOffset) {
    ASSERT_TRUE(Read(OneRowHeader(3) + "9999 9999 9999\n"));
    EXPECT_EQ(offset, 99999.999);
    EXPECT_EQ(unitsCode, 1);
    EXPECT_EQ(Separations(), (std::vector<double>(3, kNoSeparation)));
}

TEST_F(ConvertFileLaReunionTest, ConvertsARangeWhoseEndsSumToZero) {
    for (const char* values :
         {"-5 -5 -5 -5 -5\n5 5 5 5 5\n", "-7.5 0 1 2 3\n4 5 6 7 7.5\n", "0 0 0 0 0\n0 0 0 0 0\n"}) {
        SCOPED_TRACE(values);
        ui.messages.clear();
        ASSERT_TRUE(Read(kTwoRowsOfFive + values));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(unitsCode, 1);
    }
}

TEST_F(ConvertFileLaReunionTest, ShowsProgressBeforeEachDataLine) {
    std::string text = kTwoRowsOfFive + "1 2 3 4 5\n\n6 7 8 9 10\n";
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(ui.progressBarShown, 1);
    // Before each data line: the position after the header, then after the
    // first row's line (the empty line is not reported).
    auto percent = [&](std::size_t position) {
        return std::to_string(position * 100 / text.size()) + " %";
    };
    // The header is 19 of the 41 bytes, so the captions are 20 * 100 / 41 = 48 % and 30 * 100 / 41
    // = 73 %, cut to whole numbers; the second position is that of the empty line.
    std::size_t header = kTwoRowsOfFive.size();
    EXPECT_EQ(ui.progressCaptions,
              (std::vector<std::string>{percent(header + 1), percent(header + 10 + 1)}));
}

TEST_F(ConvertFileLaReunionTest, RefusesDataThatDoNotFillTheGrid) {
    // The column limit is tested with 1 / 0.00001 + 1 = 100001 columns. The case after it stays
    // under the limit with 101, but three values in six bytes cannot fill them, and it gives the
    // general message instead of the one for a file that ends early.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"too few values", kTwoRowsOfFive + "1 2 3 4 5\n6 7 8 9\n"},
        {"too many values", kTwoRowsOfFive + "1 2 3 4 5\n6 7 8 9 10 11\n"},
        {"a row too long", kTwoRowsOfFive + "1 2 3 4 5 6\n7 8 9 10 11\n"},
        {"no row", "0 -1\n0 1\n0.5 0.25\n"},
        {"more than 32767 columns", "0 0\n0 1\n1 0.00001\n1 2 3\n"},
        {"more nodes than the file can hold", "0 0\n0 1\n1 0.01\n1 2 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        EXPECT_FALSE(Read(c.text));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCannotComputeText});
    }
}

TEST_F(ConvertFileLaReunionTest, ReportsOtherFailuresWithTheirCause) {
    const std::string endsEarly = "The file ends before all rows of the grid have been read.";
    const std::string shortHeader = "A header line holds fewer than two numbers.";
    const std::string divisionByZero = "Division by zero: the header gives a step of 0.";
    // Empty lines are skipped among the data but count in the header, where one is a line with
    // fewer than two numbers; hence the fifth case fails on its second line.
    const struct {
        std::string text, cause;
    } cases[] = {
        {kTwoRowsOfFive + "1 2 3 4 5\n", endsEarly},
        {kTwoRowsOfFive + "1 2 3 4 5\n\n\n", endsEarly},
        {"0 0.5\n0\n0.5 0.25\n1 2 3 4 5\n", shortHeader},
        {"0\t0.5\n0 1\n0.5 0.25\n1 2 3 4 5\n", shortHeader},  // a tab separates nothing
        {"0 0.5\n\n0 1\n0.5 0.25\n", shortHeader},
        {"0 0.5\n0 1\n", "The file ends within its header."},
        {"", "The file ends within its header."},
        {"0 0.5\n0 1\n0 0.25\n1 2 3 4 5\n", divisionByZero},  // latitude step
        {"0 0.5\n0 1\n0.5 0\n1 2 3 4 5\n", divisionByZero},   // longitude step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui.messages.clear();
        EXPECT_FALSE(Read(c.text));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{kFailure + c.cause});
    }
    std::string missing = folder.File("missing.txt");
    EXPECT_FALSE(ReadPath(missing));
    EXPECT_EQ(ui.Texts().back(), CannotOpenText("ConvertFileLaReunion", missing));
}

TEST_F(ConvertFileLaReunionTest, KeepsTheSpacingsWrittenFromTheHeaderWhenTheDataFail) {
    // One data line for two rows ends the read early, yet both spacings are already in the shared
    // state: they are written before the rows are complete, and a failure does not restore them.
    EXPECT_FALSE(Read("0 0.5\n0 1\n0.5 0.25\n1 2 3\n"));
    EXPECT_EQ(state.dSpacingX, DegreesToRadians(0.25));
    EXPECT_EQ(state.dSpacingY, DegreesToRadians(0.5));
}

TEST_F(ConvertFileLaReunionTest, ASuccessfulReadReplacesAnEarlierTable) {
    ASSERT_TRUE(Read(OneRowHeader(9) + "1 2 3 4 5 6 7 8\n9\n"));
    // Two nodes after nine: a table that was merely overwritten in place would still show seven
    // old values behind them.
    ASSERT_TRUE(Read(OneRowHeader(2) + "5 6\n"));
    EXPECT_EQ(Separations(), (std::vector<double>{5, 6}));
}

TEST_F(ConvertFileLaReunionTest, ConvertsTheModelFixture) {
    // 20.8 to 21.4 S by 0.2, 55.20 to 55.74 E by 0.06: 4 rows of 10 over two
    // lines each; one node of 9999; the others with four decimals, the last
    // one even, so that none lies halfway between two millimetres.
    ASSERT_TRUE(ReadPath(std::string(FIXTURES) + "/la_reunion/model.txt"))
        << testing::PrintToString(ui.Texts());
    ASSERT_EQ(state.dPoints.UpperBound(), 40);
    EXPECT_NEAR(X(1), DegreesToRadians(55.20), 1e-12);
    EXPECT_NEAR(Y(1), DegreesToRadians(-20.80), 1e-12);
    EXPECT_NEAR(X(40), DegreesToRadians(55.74), 1e-12);
    EXPECT_NEAR(Y(40), DegreesToRadians(-21.40), 1e-12);
    EXPECT_EQ(Separation(14), kNoSeparation);
    EXPECT_EQ(Mark(14), kExcludedMark);
    EXPECT_EQ(Separation(40), 48.0178);
    // (46.7778 + 49.24) / 2 is 48.0089, and the offset is cut to three decimals rather than
    // rounded to 48.009.
    EXPECT_EQ(offset, 48.008);  // 46.7778 to 49.24
    EXPECT_EQ(unitsCode, 1);
    EXPECT_NEAR(state.dSpacingX, DegreesToRadians(0.06), 1e-15);
    EXPECT_NEAR(state.dSpacingY, DegreesToRadians(0.2), 1e-15);
}

}  // namespace
}  // namespace brivane
