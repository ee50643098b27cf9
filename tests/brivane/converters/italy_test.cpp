/*
 * Checks Convert_File_Italy, which finds a block of separations in a text file and places them on
 * a grid from the north-west, row by row. ItalyFile assembles such a file from parts that a test
 * can replace one at a time, and ItalyRead runs the converter on it with the spacing already set,
 * because the spacing comes from the settings and not from the file. The tests cover how the
 * block, its values and its two origins are recognised. They also separate a file without a usable
 * block, which gives the fixed format message, from one that breaks off inside it, which gives a
 * message with the converter's name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "model_read.hpp"
#include "text_lines.hpp"

namespace brivane {
namespace {

using testing_support::Lines;

const std::string kUnhandledPrefix = UnhandledPrefix("Convert_File_Italy");
// The grid has 10 rows of 14 values, and the converter expects exactly this many value lines
// between the line under the block line and the origins.
constexpr int kValueLines = 140;
// Angles built with the other value of pi differ from the reader's in the
// tenth digit.
constexpr double kAngleTolerance = 1e-10;

// An Italian file built line by line; value line i holds 45 + i / 100.
struct ItalyFile {
    // Lines ahead of the block, which the converter passes over while it looks for the block line.
    std::vector<std::string> before = {"Modello di prova", "Griglia 10 x 14"};
    std::string blockLine = "\"GEOIDE\"";
    // The line directly under the block line; it holds no separation.
    std::string skipped = "N (m)";
    std::vector<std::string> values;
    // The latitude comes before the longitude in the file, which is why yOrigin stands first here
    // and in Block.
    std::string yOrigin = "40.0";
    std::string xOrigin = "10.0";
    std::vector<std::string> after = {"FINE"};

    ItalyFile() {
        for (int i = 1; i <= kValueLines; ++i)
            values.push_back(" " + std::to_string(45 + i / 100.0));
    }
    // Element 0 is the block line and element 1 the line under it, so the values start at element
    // 2. The test of incomplete blocks cuts the list by these positions.
    std::vector<std::string> Block() const {
        std::vector<std::string> lines = {blockLine, skipped};
        lines.insert(lines.end(), values.begin(), values.end());
        lines.push_back(yOrigin);
        lines.push_back(xOrigin);
        return lines;
    }
    std::string Text() const {
        return Lines(before, "\r\n") + Lines(Block(), "\r\n") + Lines(after, "\r\n");
    }
};

// The main window's preset spacing of 2', which the reader takes as it is.
struct ItalyRead : ModelRead {
    ItalyRead() : ModelRead(Convert_File_Italy, "model.txt") {
        // Must be set before the read, as the converter takes the distance between the nodes from
        // here.
        state.dSpacingX = state.dSpacingY = DmsToRadians(0, 2, 0);
    }
};

TEST(Convert_File_Italy, PlacesTheFixtureOnTheGridFromTheNorthWest) {
    ItalyRead r;
    // Settings chosen so that the checks at the end can tell whether the converter touched them.
    r.state.iEllipsoid = 7;
    r.state.iCoordinateType = kGeographical;
    const double spacing = r.state.dSpacingX;
    ASSERT_TRUE(r.ReadPath(FIXTURES "/italy/model.txt"));
    EXPECT_TRUE(r.ui.messages.empty());
    ASSERT_EQ(r.state.dPoints.UpperBound(), kValueLines);
    struct Node {
        long k;
        double longitudeMinutes, latitudeMinutes;  // beyond 10 and 40 degrees
    };
    // The ends of the first row, the start of the second and the last node. With 2' between nodes,
    // 14 columns span 13 * 2 = 26' and 10 rows span 9 * 2 = 18'; node 15 is one row further south,
    // at 16'.
    for (Node node : {Node{1, 0, 18}, Node{14, 26, 18}, Node{15, 0, 16}, Node{140, 26, 0}}) {
        SCOPED_TRACE(node.k);
        EXPECT_NEAR(r.At(kFieldX, node.k), DmsToRadians(10, node.longitudeMinutes, 0),
                    kAngleTolerance);
        EXPECT_NEAR(r.At(kFieldY, node.k), DmsToRadians(40, node.latitudeMinutes, 0),
                    kAngleTolerance);
    }
    EXPECT_EQ(r.At(kFieldSeparation, 1), 46.2);
    EXPECT_EQ(r.At(kFieldSeparation, 140), 47.5842);
    for (long k = 0; k <= kValueLines; ++k) EXPECT_EQ(r.At(kFieldExclusion, k), 0.0);
    r.ExpectColumnZeroEmpty();
    // The fixture's separations run from 44.7753 to 49.0089.
    EXPECT_DOUBLE_EQ(r.offset, 46.892);
    EXPECT_EQ(r.unitsCode, 1);
    // The spacing came from the settings, and none of them changed.
    EXPECT_EQ(r.state.dSpacingX, spacing);
    EXPECT_EQ(r.state.dSpacingY, spacing);
    EXPECT_EQ(r.state.iEllipsoid, 7);
    EXPECT_EQ(r.state.iCoordinateType, kGeographical);
}

struct ValueCase {
    const char* name;
    const char* line;
    bool converts;
    double value = 0;  // of the node it stands for, when it converts
};

TEST(Convert_File_Italy, TakesTheFirstSpaceSeparatedFieldOfEachValueLine) {
    // A line without a field makes the whole file fail, whereas a field that is no number yields 0
    // and keeps its place in the grid. The value 99999.999 has a special meaning for the origins
    // only.
    const ValueCase cases[] = {
        {"empty line", "", false},
        {"only spaces", "     ", false},
        {"several numbers", "   41.5  42.7 43", true, 41.5},
        {"comma as decimal mark", "41,5", true, 41.5},
        {"not a number: 0, but counted", "abc 41.5", true, 0},
        // The tab does not cut the line, and blanks inside a number are skipped.
        {"a tab is no separator", "41.5\t7", true, 41.57},
        {"the missing-origin marker as a value", "99999.999", true, 99999.999},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItalyFile file;
        file.values[20] = c.line;  // node 21
        ItalyRead r;
        ASSERT_EQ(r.Read(file.Text()), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
            continue;
        }
        EXPECT_EQ(r.At(kFieldSeparation, 21), c.value);
        // The next node still has its own value, 45 + 22 / 100, so the changed line neither added
        // a node nor dropped one.
        EXPECT_EQ(r.At(kFieldSeparation, 22), 45.22);
    }
}

struct LineCase {
    const char* name;
    const char* line;
    bool converts;
};

TEST(Convert_File_Italy, RecognisesTheBlockLineByItsFirstQuotedField) {
    // If the line starts with a quote, the field is what stands between the first two quotes;
    // otherwise it runs up to the first quote or the end of the line. So two blanks before the
    // quote make the field blank, and GEOIDE 2005 is compared as a whole. Case counts.
    const LineCase cases[] = {
        {"quoted", "\"GEOIDE\"", true},
        {"bare", "GEOIDE", true},
        {"followed by a quoted text", "\"GEOIDE\" \"ITALGEO 2005\"", true},
        {"quote right after the word", "GEOIDE\"2005\"", true},
        {"blanks before the quote", "  \"GEOIDE\"", false},
        {"word followed by a blank", "GEOIDE 2005", false},
        {"lower case", "\"geoide\"", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItalyFile file;
        file.blockLine = c.line;
        ItalyRead r;
        EXPECT_EQ(r.Read(file.Text()), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
        }
    }
}

struct OriginCase {
    const char* name;
    const char* yOrigin;
    const char* xOrigin;
    bool converts;
};

TEST(Convert_File_Italy, NeedsBothOrigins) {
    // Blanks in front and words behind the number do no harm. A blank line and the marker
    // 99999.999 both mean that the origin is missing, and one missing origin is enough to refuse
    // the file.
    const OriginCase cases[] = {
        {"numbers with words after them", "  40.0 latitudine", "10.0\tlongitudine", true},
        {"no latitude", "", "10.0", false},
        {"no longitude", "40.0", "   ", false},
        {"latitude is the marker", "99999.999", "10.0", false},
        {"longitude is the marker", "40.0", "99999.999 gradi", false},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItalyFile file;
        file.yOrigin = c.yOrigin;
        file.xOrigin = c.xOrigin;
        ItalyRead r;
        EXPECT_EQ(r.Read(file.Text()), c.converts);
        if (!c.converts) {
            EXPECT_EQ(r.ui.Texts(), std::vector<std::string>{kCannotComputeText});
        }
    }
}

// Ranges whose ends sum to 0 convert, with the offset 0.
TEST(Convert_File_Italy, ConvertsARangeWhoseEndsSumToZero) {
    // The functions get the node number from 1 to 140. The first runs evenly from -7.5 at node 1
    // to -7.5 + 15 * 139 / 139 = 7.5 at node 140. The second shows that zeros are ordinary
    // separations for this converter.
    const std::pair<const char*, std::function<std::string(int)>> cases[] = {
        {"-7.5 to 7.5",
         [](int i) { return std::to_string(-7.5 + 15.0 * (i - 1) / (kValueLines - 1)); }},
        {"all zeros", [](int) { return std::string("0.000"); }},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        ItalyFile file;
        for (int i = 1; i <= kValueLines; ++i) file.values[i - 1] = " " + value(i);
        ItalyRead r;
        ASSERT_TRUE(r.Read(file.Text()));
        EXPECT_TRUE(r.ui.messages.empty());
        EXPECT_EQ(r.offset, 0);
        EXPECT_EQ(r.unitsCode, 1);
    }
}

TEST(Convert_File_Italy, ReadsOnlyTheFirstBlock) {
    // The second block differs in its values and its longitude, so reading it by mistake would
    // show in either check below.
    ItalyFile second;
    for (std::string& value : second.values) value = "30.5";
    second.xOrigin = "12.0";
    ItalyFile file;
    // Replaces the closing line, so the second block follows the first without a gap.
    file.after = second.Block();
    ItalyRead r;
    ASSERT_TRUE(r.Read(file.Text()));
    EXPECT_EQ(r.At(kFieldSeparation, 1), 45.01);
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), DegreesToRadians(10));
}

TEST(Convert_File_Italy, FailsWithoutACompleteBlock) {
    // No line here is a block line, so the search runs to the end of the file and the format
    // message results; an empty file is treated alike.
    ItalyRead none;
    EXPECT_FALSE(none.Read("Modello di prova\r\nnessun blocco\r\n"));
    EXPECT_EQ(none.ui.Texts(), std::vector<std::string>{kCannotComputeText});
    ItalyRead empty;
    EXPECT_FALSE(empty.Read(""));
    EXPECT_EQ(empty.ui.Texts(), std::vector<std::string>{kCannotComputeText});

    // A file that ends inside the block is no format error.
    const std::size_t kept[] = {0, 1, 100, kValueLines + 1};  // lines kept after the block line
    for (std::size_t count : kept) {
        SCOPED_TRACE(count);
        std::vector<std::string> block = ItalyFile().Block();
        // One more than the count, because the block line itself is element 0. With the largest
        // count, 141, the line under it and the 140 values remain, and the file ends just before
        // the latitude.
        block.resize(count + 1);
        std::string text = "Titolo\r\n" + Lines(block, "\r\n");
        ItalyRead r;
        EXPECT_FALSE(r.Read(text));
        ASSERT_EQ(r.ui.messages.size(), 1u);
        EXPECT_TRUE(r.ui.messages[0].text.starts_with(kUnhandledPrefix)) << r.ui.messages[0].text;
        EXPECT_GT(r.ui.messages[0].text.size(), kUnhandledPrefix.size());
    }

    ItalyRead missing;
    std::string path = missing.folder.File("absent.txt");
    EXPECT_FALSE(missing.ReadPath(path));
    EXPECT_EQ(missing.ui.Texts(),
              std::vector<std::string>{CannotOpenText("Convert_File_Italy", path)});
}

TEST(Convert_File_Italy, ShowsProgressBeforeEveryLineButTheOneUnderTheBlockLine) {
    ItalyFile file;
    ItalyRead r;
    ASSERT_TRUE(r.Read(file.Text()));
    EXPECT_EQ(r.ui.progressBarShown, 1);
    // Read: the lines before the block, the block line, the line under it,
    // the values and the two origins; the lines after the block are not read.
    const std::size_t linesRead = file.before.size() + 2 + kValueLines + 2;
    ASSERT_EQ(r.ui.progressCaptions.size(), linesRead - 1);
    EXPECT_EQ(r.ui.progressCaptions.front(), "0 %");
    EXPECT_EQ(r.ui.pendingEvents, static_cast<int>(linesRead - 1));
}

}  // namespace
}  // namespace brivane
