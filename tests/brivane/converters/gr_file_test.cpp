/*
 * Checks ConvertFileGR on a small grid file written as text, on a fixture, and on many variations
 * of both header and values. A test usually takes the example text, swaps a passage in it and has
 * a GrRead run the converter on the result; points, offset, units code, settings and messages are
 * then read from that object. Two kinds of failure are told apart: contents that do not fit the
 * format give one fixed text, while files without a header or that cannot be opened give a message
 * with the converter's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "model_read.hpp"
#include "text_lines.hpp"

namespace brivane {
namespace {

using testing_support::Replaced;

const std::string kUnhandledPrefix = UnhandledPrefix("ConvertFileGR");

// The 2 x 3 grid in radians that shows the layout; `values` and `after` are
// the lines that follow "\DATA".
std::string ExampleHeader() {
    // The indentation matters, since it decides where a sub-section ends. The tests edit this text
    // by exact passages such as "ROWS = 2", so a change of wording or blanks here must be repeated
    // in their edits. The first three numbers of the list are the X origin, the Y origin and the
    // step.
    return "Example GR grid\r\n"
           "\\TYPE\r\n"
           "   \\CODE = GEOID(N)\r\n"
           "\\DESCRIPTION\r\n"
           "   \\ITEM UNITS = M\r\n"
           "   \\NUMBER OF ROWS = 2\r\n"
           "   \\NUMBER OF COLUMNS = 3\r\n"
           "   \\ORIENTATION PARAMETERS\r\n"
           "      \\CODE = HELMERT\r\n"
           "      \\LIST = 0.1 0.7 0.001 0\r\n"
           "      \\UNITS = RAD RAD RAD RAD\r\n"
           "   \\AUXILIARY INFORMATION\r\n"
           "      \\NUMBER OF POINTS = 6\r\n"
           "\\GRID SET\r\n"
           "\\DATA\r\n";
}
// Two rows of three values, the northern row first; 49.1234 is the lowest and 52.5678 the highest.
const char kExampleValues[] = "49.1234\r\n50.5\r\n51.25\r\n50.75\r\n52.5678\r\n51\r\n";
// The converter needs a line after the last value, so the example is not valid without this one.
const char kLastLine[] = "\\END\r\n";

std::string Example() {
    return ExampleHeader() + kExampleValues + kLastLine;
}

// Binds the shared reading harness to this converter and to the name of the file it will write.
struct GrRead : ModelRead {
    GrRead() : ModelRead(ConvertFileGR, "model.gr") {}
};

TEST(ConvertFileGR, ReadsTheRadianExampleRowByRowFromTheNorth) {
    GrRead r;
    ASSERT_TRUE(r.Read(Example()));
    EXPECT_TRUE(r.ui.messages.empty());
    ASSERT_EQ(r.state.dPoints.UpperBound(), 6);
    // Point k lies in row (k - 1) / 3 and column (k - 1) % 3, and Y falls from row to row. For k =
    // 5 that is row 1 and column 1: X = 0.1 + 0.001 and Y = 0.7, the southern origin.
    const double expected[][3] = {{0.1, 0.701, 49.1234}, {0.101, 0.701, 50.5},
                                  {0.102, 0.701, 51.25}, {0.1, 0.7, 50.75},
                                  {0.101, 0.7, 52.5678}, {0.102, 0.7, 51}};
    for (long k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(r.At(kFieldX, k), expected[k - 1][0]);
        EXPECT_DOUBLE_EQ(r.At(kFieldY, k), expected[k - 1][1]);
        // Compared exactly, because a separation is the number from the file with no offset taken
        // off; the coordinates are computed and get a small tolerance.
        EXPECT_EQ(r.At(kFieldSeparation, k), expected[k - 1][2]);
        EXPECT_EQ(r.At(kFieldExclusion, k), 0.0);
    }
    r.ExpectColumnZeroEmpty();
    // Lowest 49.1234 and highest 52.5678.
    EXPECT_DOUBLE_EQ(r.offset, 50.845);
    EXPECT_EQ(r.unitsCode, 1);
    EXPECT_EQ(r.state.dSpacingX, 0.001);
    EXPECT_EQ(r.state.dSpacingY, 0.001);
    EXPECT_EQ(r.state.iEllipsoid, 24);
}

TEST(ConvertFileGR, ReadsTheDecimalDegreeFixture) {
    GrRead r;
    ASSERT_TRUE(r.ReadPath(FIXTURES "/gr/model.gr"));
    // Twenty points in 4 rows of 5: the first lies three steps north of the origin and the last
    // four steps east of it.
    ASSERT_EQ(r.state.dPoints.UpperBound(), 20);
    const double step = DegreesToRadians(0.01);
    EXPECT_DOUBLE_EQ(r.state.dSpacingX, step);
    EXPECT_DOUBLE_EQ(r.state.dSpacingY, step);
    // First value: north-west node; last value: south-east node.
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), DegreesToRadians(1.5));
    EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), 3 * step + DegreesToRadians(41.3));
    EXPECT_EQ(r.At(kFieldSeparation, 1), 49.5414);
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 20), 4 * step + DegreesToRadians(1.5));
    EXPECT_DOUBLE_EQ(r.At(kFieldY, 20), DegreesToRadians(41.3));
    EXPECT_EQ(r.At(kFieldSeparation, 20), 50.3839);
    EXPECT_EQ(r.unitsCode, 1);
}

// One pair of orientation lines. The expected origin and step are in radians, whatever unit the
// list uses.
struct OrientationCase {
    const char* name;
    const char* list;
    const char* units;
    bool converts;
    double xOrigin = 0, yOrigin = 0, step = 0;  // when it converts
};

TEST(ConvertFileGR, TakesOriginAndStepInTheUnitOfTheFourUnitWords) {
    // RAD entries are taken as they are and GRA entries as decimal degrees. DEG needs four triples
    // of degrees, minutes and seconds, twelve entries in all: 0 0 36 is 36 / 3600 = 0.01 degrees.
    // The four unit words must be equal before their case is ignored, so "rad" four times passes
    // and a single "deg" among "DEG" does not. Entries are separated by exactly one blank.
    const OrientationCase cases[] = {
        {"RAD", "0.1 0.7 0.001 0", "RAD RAD RAD RAD", true, 0.1, 0.7, 0.001},
        {"GRA", "1.5 41.25 0.01 0", "GRA GRA GRA GRA", true, DegreesToRadians(1.5),
         DegreesToRadians(41.25), DegreesToRadians(0.01)},
        {"DEG, four triples", "1 30 0 41 15 0 0 0 36 0 0 0", "DEG DEG DEG DEG", true,
         DmsToRadians(1, 30, 0), DmsToRadians(41, 15, 0), DmsToRadians(0, 0, 36)},
        {"unit upper-cased", "0.1 0.7 0.001 0", "rad rad rad rad", true, 0.1, 0.7, 0.001},
        {"comma as decimal mark", "0,1 0,7 0,001 0", "RAD RAD RAD RAD", true, 0.1, 0.7, 0.001},
        {"two blanks between unit words", "1 30 0 41 15 0 0 0 36 0 0 0", "DEG  DEG DEG DEG", false},
        {"one unit word differs in case", "1 30 0 41 15 0 0 0 36 0 0 0", "DEG DEG deg DEG", false},
        {"three unit words", "0.1 0.7 0.001 0", "RAD RAD RAD", false},
        {"five unit words", "0.1 0.7 0.001 0", "RAD RAD RAD RAD RAD", false},
        {"unknown unit", "0.1 0.7 0.001 0", "GON GON GON GON", false},
        {"RAD with two blanks in the list", "0.1  0.7 0.001 0", "RAD RAD RAD RAD", false},
        {"GRA with two blanks in the list", "1.5 41.25  0.01 0", "GRA GRA GRA GRA", false},
        {"RAD without the fourth entry", "0.1 0.7 0.001", "RAD RAD RAD RAD", false},
        {"DEG with four entries", "0.1 0.7 0.001 0", "DEG DEG DEG DEG", false},
        {"DEG with eleven entries", "1 30 0 41 15 0 0 0 36 0 0", "DEG DEG DEG DEG", false},
        {"empty list", "", "RAD RAD RAD RAD", false},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        GrRead r;
        std::string text =
            Replaced(Example(), "\\LIST = 0.1 0.7 0.001 0", std::string("\\LIST = ") + c.list);
        text = Replaced(text, "\\UNITS = RAD RAD RAD RAD", std::string("\\UNITS = ") + c.units);
        // ASSERT is needed here, because the checks below read points that exist only after a
        // successful conversion.
        ASSERT_EQ(r.Read(text), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
            continue;
        }
        EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), c.xOrigin);
        // Point 4 starts the southern row and so has the Y origin itself; point 1 is one step
        // north of it, and point 3 two steps east of the X origin.
        EXPECT_DOUBLE_EQ(r.At(kFieldY, 4), c.yOrigin);
        EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), c.yOrigin + c.step);
        EXPECT_DOUBLE_EQ(r.At(kFieldX, 3), c.xOrigin + 2 * c.step);
        EXPECT_DOUBLE_EQ(r.state.dSpacingX, c.step);
    }
}

// A passage to look for and its replacement; the passage has to match the text built so far,
// blanks included.
struct Edit {
    const char* from;
    const char* to;
};

// The edits are applied in turn, each to the result of the one before.
struct HeaderCase {
    const char* name;
    std::vector<Edit> edits;
    bool converts;
};

TEST(ConvertFileGR, ChecksTheHeaderRecord) {
    // The type and orientation codes are compared with their case, the item units and keys without
    // it. The number of points may be missing or 0; otherwise it is rounded and must equal rows
    // times columns, so 6.4 passes for 2 * 3 and 7 does not. Where a second row count of 5 is
    // added with two '=', success shows that the line was ignored. An assignment counts only in
    // the section it belongs to.
    const HeaderCase cases[] = {
        {"type code in lower case", {{"\\CODE = GEOID(N)", "\\CODE = geoid(n)"}}, false},
        {"item units in lower case", {{"\\ITEM UNITS = M", "\\ITEM UNITS = m"}}, true},
        {"item units not metres", {{"\\ITEM UNITS = M", "\\ITEM UNITS = FT"}}, false},
        {"a tab after the unit is kept", {{"\\ITEM UNITS = M", "\\ITEM UNITS = M\t"}}, false},
        {"keys in any case", {{"\\NUMBER OF ROWS", "\\Number Of Rows"}}, true},
        {"keyword lines in any case", {{"\\DESCRIPTION", "\\description"}}, true},
        {"no number of points", {{"      \\NUMBER OF POINTS = 6\r\n", ""}}, true},
        {"number of points 0", {{"POINTS = 6", "POINTS = 0"}}, true},
        {"number of points rounded", {{"POINTS = 6", "POINTS = 6.4"}}, true},
        {"number of points different", {{"POINTS = 6", "POINTS = 7"}}, false},
        {"no rows", {{"   \\NUMBER OF ROWS = 2\r\n", ""}}, false},
        {"rows 0", {{"ROWS = 2", "ROWS = 0"}}, false},
        {"negative rows", {{"ROWS = 2", "ROWS = -2"}}, false},
        {"rows beyond a 16-bit counter", {{"ROWS = 2", "ROWS = 32768"}}, false},
        {"columns 0", {{"COLUMNS = 3", "COLUMNS = 0"}}, false},
        {"no grid set", {{"\\GRID SET\r\n", ""}}, false},
        {"orientation code in lower case", {{"\\CODE = HELMERT", "\\CODE = helmert"}}, false},
        {"DATA with leading blanks", {{"\\DATA", "  \\DATA"}}, false},
        {"two '=' make no assignment",
         {{"   \\NUMBER OF ROWS = 2\r\n",
           "   \\NUMBER OF ROWS = 2\r\n   \\NUMBER OF ROWS = 5 = 5\r\n"}},
         true},
        {"assignment before any section",
         {{"\\TYPE\r\n   \\CODE = GEOID(N)\r\n", "\\CODE = GEOID(N)\r\n\\TYPE\r\n"}},
         false},
        {"key of another section", {{"\\CODE = GEOID(N)", "\\ITEM UNITS = GEOID(N)"}}, false},
        // A line at the indentation of "\ORIENTATION PARAMETERS" closes it, so
        // the rows assigned there count for "\DESCRIPTION" again.
        {"a line at the sub-section's indentation closes it",
         {{"   \\NUMBER OF ROWS = 2\r\n", ""},
          {"   \\AUXILIARY", "   \\NUMBER OF ROWS = 2\r\n   \\AUXILIARY"}},
         true},
        {"deeper lines stay in the sub-section",
         {{"   \\NUMBER OF ROWS = 2\r\n", ""},
          {"      \\CODE = HELMERT", "      \\NUMBER OF ROWS = 2\r\n      \\CODE = HELMERT"}},
         false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Example();
        // Replacing the running text lets a later edit see an earlier one: in the sub-section
        // cases the row count is first removed and then put back elsewhere.
        for (const Edit& edit : c.edits) text = Replaced(text, edit.from, edit.to);
        GrRead r;
        EXPECT_EQ(r.Read(text), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
        }
    }
}

struct DataCase {
    const char* name;
    std::string afterData;
    bool converts;
};

TEST(ConvertFileGR, NeedsNonZeroValuesAndALineAfterThem) {
    // A line must follow the last value, and an empty one is enough; a line end after the value
    // alone is not. Zero is refused however it is written, as is a line that holds no number. With
    // fewer values than announced, END falls where the fifth value should be. The last case has -5
    // and 5 as its extremes and still converts, since the values are judged one by one.
    const DataCase cases[] = {
        {"one line after the values", std::string(kExampleValues) + "\r\n", true},
        {"last value is the last line", kExampleValues, false},
        {"last value without a line end", "49.1234\r\n50.5\r\n51.25\r\n50.75\r\n52.5678\r\n51",
         false},
        {"a value of 0", "49.1234\r\n0\r\n51.25\r\n50.75\r\n52.5678\r\n51\r\nEND\r\n", false},
        {"a value of 0.000", "49.1234\r\n50.5\r\n0.000\r\n50.75\r\n52.5678\r\n51\r\nEND\r\n",
         false},
        {"a value line without a number",
         "49.1234\r\n50.5\r\n51.25\r\nN/A\r\n52.5678\r\n51\r\nEND\r\n", false},
        {"fewer values than announced", "49.1234\r\n50.5\r\n51.25\r\n50.75\r\nEND\r\n", false},
        {"nothing after DATA", "", false},
        {"values that cancel out", "-5\r\n5\r\n1\r\n2\r\n3\r\n4\r\nEND\r\n", true},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        GrRead r;
        EXPECT_EQ(r.Read(ExampleHeader() + c.afterData), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
        }
    }
}

// A range from -7.5 to 7.5 is a model like any other: its offset is 0.
TEST(ConvertFileGR, ConvertsARangeWhoseEndsSumToZero) {
    GrRead r;
    ASSERT_TRUE(r.Read(ExampleHeader() + "-7.5\r\n-2.5\r\n2.5\r\n7.5\r\n1\r\n-1\r\n" + kLastLine));
    EXPECT_TRUE(r.ui.messages.empty());
    EXPECT_EQ(r.offset, 0);
    EXPECT_EQ(r.unitsCode, 1);
    // The extremes stand at points 1 and 4, so both ends of the range are seen to be stored
    // unchanged.
    EXPECT_EQ(r.Separation(1), -7.5);
    EXPECT_EQ(r.Separation(4), 7.5);
}

TEST(ConvertFileGR, RefusesAGridFarLargerThanTheFile) {
    GrRead r;
    // Each count still fits 16 bits, but together they announce 32767 * 32767 = 1073676289 points,
    // so the refusal has to come from the size of the grid as a whole.
    std::string text = Replaced(Example(), "\\NUMBER OF ROWS = 2", "\\NUMBER OF ROWS = 32767");
    text = Replaced(text, "\\NUMBER OF COLUMNS = 3", "\\NUMBER OF COLUMNS = 32767");
    // Left in, this line would contradict the new counts and cause the same refusal for another
    // reason.
    text = Replaced(text, "      \\NUMBER OF POINTS = 6\r\n", "");
    EXPECT_FALSE(r.Read(text));
    EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
}

TEST(ConvertFileGR, FilesWithoutAHeaderAreUnhandledErrors) {
    // The detail after the prefix is not fixed here; the checks ask only that there is one.
    for (const char* text : {"", "Only a title\r\n"}) {
        SCOPED_TRACE(text);
        GrRead r;
        EXPECT_FALSE(r.Read(text));
        ASSERT_EQ(r.ui.messages.size(), 1u);
        EXPECT_TRUE(r.ui.messages[0].text.starts_with(kUnhandledPrefix)) << r.ui.messages[0].text;
        EXPECT_GT(r.ui.messages[0].text.size(), kUnhandledPrefix.size());
    }
    // One section line is enough to make the file a header, and what is lacking is then reported
    // as a format failure.
    GrRead r;
    EXPECT_FALSE(r.Read("A title\r\n\\TYPE\r\n"));
    EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText}) << "header without DATA";

    GrRead missing;
    std::string path = missing.folder.File("absent.gr");
    EXPECT_FALSE(missing.ReadPath(path));
    EXPECT_EQ(missing.ui.Texts(), std::vector<std::string>{CannotOpenText("ConvertFileGR", path)});
}

TEST(ConvertFileGR, WritesTheSettingsOnlyAfterSuccess) {
    GrRead r;
    // Values that the example would not produce, so an early write would be noticed after the
    // failed read.
    r.state.dSpacingX = 3;
    r.state.dSpacingY = 4;
    r.state.iEllipsoid = 5;
    // Every check of the header passes, but the last value is refused.
    ASSERT_FALSE(r.Read(ExampleHeader() + "-5\r\n5\r\n-1\r\n1\r\n2\r\n0\r\nEND\r\n"));
    EXPECT_EQ(r.state.dSpacingX, 3);
    EXPECT_EQ(r.state.dSpacingY, 4);
    EXPECT_EQ(r.state.iEllipsoid, 5);
    // The same object reads again, which shows that the failure before does not hinder a later
    // success and that the old settings are then replaced.
    ASSERT_TRUE(r.Read(Example()));
    EXPECT_EQ(r.state.dSpacingX, 0.001);
    EXPECT_EQ(r.state.dSpacingY, 0.001);
    EXPECT_EQ(r.state.iEllipsoid, 24);
}

TEST(ConvertFileGR, ShowsProgressAfterEveryRowCountingTheNextPoint) {
    // The example becomes a grid of 10 by 10. Rows, columns and number of points have to change
    // together, or the header would be refused.
    std::string text = Replaced(Example(), "\\NUMBER OF ROWS = 2", "\\NUMBER OF ROWS = 10");
    text = Replaced(text, "\\NUMBER OF COLUMNS = 3", "\\NUMBER OF COLUMNS = 10");
    text = Replaced(text, "\\NUMBER OF POINTS = 6", "\\NUMBER OF POINTS = 100");
    // The old values are taken out first; the new ones are then inserted directly before the last
    // line.
    text = Replaced(text, kExampleValues, "");
    std::string values;
    // Gives values from 40.5 to 46.5, none of them the 0 that would be refused.
    for (int k = 1; k <= 100; ++k) values += std::to_string(40 + k % 7) + ".5\r\n";
    text = Replaced(text, kLastLine, values + kLastLine);
    GrRead r;
    ASSERT_TRUE(r.Read(text));
    EXPECT_EQ(r.ui.progressBarShown, 1);
    ASSERT_EQ(r.ui.progressCaptions.size(), 10u);
    // With 100 points the percentage equals the number of the next point: 11 after the first row
    // of ten, and 101 after the last.
    EXPECT_EQ(r.ui.progressCaptions.front(), "11 %");
    EXPECT_EQ(r.ui.progressCaptions.back(), "101 %");
    // Events are handled once per row, as often as the caption changes.
    EXPECT_EQ(r.ui.pendingEvents, 10);
}

}  // namespace
}  // namespace brivane
