/*
 * Runs ReadGenericTextFile on short texts and checks the point table, the offset and units code,
 * and what the user is shown. GenericRead sets up the shared state and window settings; a test
 * changes the few it is about, calls Read, and then looks at the same object for results. The
 * reader goes over the text twice, first counting the points and then reading them, so a stop
 * request and the progress bar are tested across both passes.
 */
#include "generic_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "column_roles.hpp"
#include "model_read.hpp"
#include "numbers.hpp"

namespace brivane {
namespace {

// Must keep this rounded pi: EXPECT_DOUBLE_EQ allows only a difference of 4 units in the last
// place, and a more exact pi differs from the tenth digit on.
constexpr double kDegree = 3.141592654 / 180;

// A read with the wizard's settings most tests share: ";"-separated decimal
// degrees from the first line, X, Y and separation in columns 1 to 3.
struct GenericRead : ModelRead {
    // Clears the roles before assigning three of them, so a role that a test does not set, such as
    // the code, has no column.
    GenericRead() : ModelRead(ReadGenericTextFile, "model.txt") {
        state.iCoordinateType = kGeographical;
        settings.iAngularUnits = kAngularDecimalDegrees;
        state.iStartLine = 1;
        state.sDelimiter = ";";
        state.iConsecutiveAsOne = true;
        state.iRoleColumn.fill(kNoColumn);
        Roles(1, 2, 3);
    }
    // Columns count from 1. Other roles keep their columns, so a test can add the code or
    // sexagesimal roles separately.
    void Roles(int x, int y, int separation) {
        state.iRoleColumn[kRoleX] = x;
        state.iRoleColumn[kRoleY] = y;
        state.iRoleColumn[kRoleSeparation] = separation;
    }
};

TEST(ReadGenericTextFile, ReadsDecimalDegreesIntoRadians) {
    GenericRead r;
    r.Roles(2, 3, 4);
    // Column 1 holds a name and gets no role. The decimal comma in the second line must read like
    // a point, 2,6 as 2.6.
    ASSERT_TRUE(r.Read("P1;2.5;40.1;50.3\r\nP2;2,6;40.2;50.5\r\n"));
    ASSERT_EQ(r.N(), 2);
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), 2.5 * kDegree);
    EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), 40.1 * kDegree);
    EXPECT_DOUBLE_EQ(r.At(kFieldSeparation, 1), 50.3);
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 2), 2.6 * kDegree);
    EXPECT_EQ(r.At(kFieldExclusion, 1), 0.0);
    r.ExpectColumnZeroEmpty();
    EXPECT_FALSE(r.state.bReadingFile);
    EXPECT_EQ(r.ui.progressBarShown, 1);
}

TEST(ReadGenericTextFile, WrapsLongitudeOnceAndHoldsAnglesToPi) {
    GenericRead wrapped;
    ASSERT_TRUE(wrapped.Read("270;100;1\n"));  // latitude 100 is below pi
    // 270 degrees is about 4.712 radians, above pi, so one full turn comes off and leaves about
    // -1.571.
    EXPECT_DOUBLE_EQ(wrapped.At(kFieldX, 1), 270 * kDegree - 6.28318530718);
    EXPECT_DOUBLE_EQ(wrapped.At(kFieldY, 1), 100 * kDegree);

    GenericRead outside;
    // 600 degrees is about 10.472 radians, and one turn less is still 4.189, above pi. The valid
    // first line does not save the read: one bad angle fails it all.
    EXPECT_FALSE(outside.Read("10;10;1\n600;10;1\n"));
    ASSERT_EQ(outside.ui.messages.size(), 1u);
    EXPECT_EQ(outside.ui.messages[0].text, "ANGULAR VALUES OUTSIDE LIMITS");
    EXPECT_EQ(outside.ui.messages[0].title, "ERROR");
    EXPECT_FALSE(outside.state.bReadingFile);
}

TEST(ReadGenericTextFile, AppliesUnitsAndHemisphere) {
    struct Case {
        const char* what;
        int coordinateType, angular, linear, hemisphere;
        const char* line;
        double x, y, separation;
    };
    // Both kinds of feet scale by 0.3048, so 1000 becomes 304.8 and a separation of 50 becomes
    // 15.24. South negates only Y. With geographical coordinates the linear unit is ignored, so
    // the separation stays 50.
    const Case cases[] = {
        {"grid metres, south", kGrid, kAngularRadians, kLinearMetres, kHemisphereSouth,
         "1000;2000;50", 1000, -2000, 50},
        {"grid US feet", kGrid, kAngularRadians, kLinearUsFeet, kHemisphereNorth, "1000;2000;50",
         304.8, 609.6, 15.24},
        {"grid international feet, no hemisphere", kGrid, kAngularRadians, kLinearInternationalFeet,
         kHemisphereNone, "1000;2000;50", 304.8, 609.6, 15.24},
        {"radians, feet leave the separation", kGeographical, kAngularRadians, kLinearUsFeet,
         kHemisphereNorth, "0.1;0.8;50", 0.1, 0.8, 50},
        {"gons, south", kGeographical, kAngularGons, kLinearMetres, kHemisphereSouth, "10;50;50",
         10 * 3.141592654 / 200, -50 * 3.141592654 / 200, 50},
    };
    for (const Case& c : cases) {
        GenericRead r;
        r.state.iCoordinateType = c.coordinateType;
        r.settings.iAngularUnits = c.angular;
        r.settings.iLinearUnits = c.linear;
        r.settings.iHemisphere = c.hemisphere;
        ASSERT_TRUE(r.Read(std::string(c.line) + "\n")) << c.what;
        EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), c.x) << c.what;
        EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), c.y) << c.what;
        EXPECT_DOUBLE_EQ(r.At(kFieldSeparation, 1), c.separation) << c.what;
    }
}

TEST(ReadGenericTextFile, ExcludesPointsWithTheCode) {
    GenericRead r;
    r.Roles(2, 3, 4);
    r.state.iRoleColumn[kRoleCode] = 1;
    r.state.bExcludeCode = true;
    r.state.sCodeFilter = "A1";
    // The code is compared without its surrounding blanks but with case, so the second line is
    // excluded and a1 is kept. An excluded point is marked by separation 32767 and exclusion -1.
    ASSERT_TRUE(r.Read("A1;1;1;40\n  A1  ;2;1;41\na1;3;1;42\nB;4;1;43\n"));
    EXPECT_EQ(r.At(kFieldSeparation, 1), 32767.0);
    EXPECT_EQ(r.At(kFieldExclusion, 1), -1.0);
    EXPECT_EQ(r.At(kFieldSeparation, 2), 32767.0);
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 2), 2 * kDegree) << "an excluded point keeps its place";
    EXPECT_EQ(r.At(kFieldSeparation, 3), 42.0);
    EXPECT_EQ(r.At(kFieldExclusion, 3), 0.0);
    // The kept separations are 42 and 43, whose middle is 42.5. Counting the 32767 markers would
    // move it into the thousands.
    EXPECT_DOUBLE_EQ(r.offset, 42.5) << "excluded points take no part in the range";
}

TEST(ReadGenericTextFile, OffsetIsTheMiddleOfTheRangeAndUnitsFollowIt) {
    // The offset is (lowest + highest) / 2: 40.2 and 47.9 give 44.05. The span of 70 in the second
    // case takes units code 2, while spans of 7.7 and 6 take 1.
    const std::tuple<const char*, double, int> cases[] = {
        {"1;1;40.2\n2;1;47.9\n", 44.05, 1},
        {"1;1;10\n2;1;80\n", 45, 2},
        {"1;1;-3\n2;1;3\n", 0, 1},
    };
    for (auto [text, offset, units] : cases) {
        GenericRead r;
        ASSERT_TRUE(r.Read(text));
        EXPECT_DOUBLE_EQ(r.offset, offset) << text;
        EXPECT_EQ(r.unitsCode, units) << text;
    }
    // With no point left there is no range to halve; the read still succeeds and reports a fixed
    // offset with units code 1.
    GenericRead allExcluded;
    allExcluded.state.iRoleColumn[kRoleCode] = 4;
    allExcluded.state.bExcludeCode = true;
    allExcluded.state.sCodeFilter = "X";
    ASSERT_TRUE(allExcluded.Read("1;1;5;X\n"));
    EXPECT_DOUBLE_EQ(allExcluded.offset, 99999.999);
    EXPECT_EQ(allExcluded.unitsCode, 1);
}

TEST(ReadGenericTextFile, TakesOnlyLinesOfThreeFieldsOrMore) {
    GenericRead r;
    // The heading also has three fields, so only the start line keeps it from being counted as a
    // point.
    r.state.iStartLine = 2;
    ASSERT_TRUE(r.Read("lat;lon;N\n1;1;1\n\n   \n2;2\n3;3;3\n4;4\n"));
    ASSERT_EQ(r.N(), 2) << "the table holds exactly the accepted points";
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 2), 3 * kDegree);
}

TEST(ReadGenericTextFile, AFieldBeyondTheLineReadsAsZero) {
    GenericRead r;
    // Column 5 does not exist in a line of three fields. The line is still a point, and its other
    // columns are read as usual.
    r.Roles(1, 2, 5);
    ASSERT_TRUE(r.Read("1;2;3\n"));
    EXPECT_EQ(r.At(kFieldSeparation, 1), 0.0);
    EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), 2 * kDegree);
}

TEST(ReadGenericTextFile, LinesOfBlanksAreNotPointsEvenWithColumnWidths) {
    GenericRead r;
    // Fixed widths yield three fields even from a line of six blanks, so the field count alone
    // could not reject it. The last line has no line end and must still count.
    r.state.sDelimiter = "2,2,2";
    ASSERT_TRUE(r.Read(" 1 2 3\n      \n 4 5 6"));
    EXPECT_EQ(r.N(), 2);
    EXPECT_DOUBLE_EQ(r.At(kFieldSeparation, 2), 6);
}

TEST(ReadGenericTextFile, ReadsSexagesimalFields) {
    GenericRead r;
    r.settings.iAngularUnits = kAngularSexagesimal;
    r.settings.iHemisphere = kHemisphereSouth;
    r.state.sDelimiter = " ";
    // Relies on the six roles being consecutive, longitude before latitude and degrees, minutes,
    // seconds within each; role 5 gets field 1 and role 10 field 6.
    for (int role = kRoleLongitudeDegrees; role <= kRoleLatitudeSeconds; ++role) {
        r.state.iRoleColumn[role] = role - 4;  // fields 1 to 6
    }
    r.state.iRoleColumn[kRoleSeparation] = 7;
    // The letters E and N are skipped and do not set the sign: N40 turns negative because the
    // hemisphere setting is south. The second line has five fields, enough for a point but one
    // short of the latitude seconds.
    ASSERT_TRUE(r.Read("E3 12 30 N40 30 0 45.5\n3 12 30 40 30\n"));
    EXPECT_DOUBLE_EQ(r.At(kFieldX, 1), DmsToRadians(3, 12, 30));
    EXPECT_DOUBLE_EQ(r.At(kFieldY, 1), -DmsToRadians(40, 30, 0));
    EXPECT_DOUBLE_EQ(r.At(kFieldSeparation, 1), 45.5);
    // Shorter than the Lat Seconds field: no coordinates.
    EXPECT_EQ(r.At(kFieldX, 2), 0.0);
    EXPECT_EQ(r.At(kFieldY, 2), 0.0);
}

TEST(ReadGenericTextFile, StopsWhenTheUserGoesBack) {
    for (int pendingBeforeStop : {1, 4}) {  // in the counting pass, in the reading pass
        GenericRead r;
        // Read does not return until it is done, so the stop has to be requested from inside it,
        // through the hook run when pending events are handled.
        r.ui.onPendingEvents = [&] {
            if (r.ui.pendingEvents >= pendingBeforeStop) r.ui.stopRequested = true;
        };
        EXPECT_FALSE(r.Read("1;1;1\n2;2;2\n3;3;3\n"));
        EXPECT_FALSE(r.state.bReadingFile);
        EXPECT_EQ(r.ui.pages,
                  (std::vector<std::string>{"hide Form_Reader_3", "show Form_Reader_2"}));
        EXPECT_TRUE(r.ui.messages.empty());
    }
}

TEST(ReadGenericTextFile, ShowsProgressOncePerBlockOfLines) {
    GenericRead r;
    std::string text;
    // At 5 lines to a block, 2000 lines make 400 updates in a pass and 800 in both.
    for (int i = 0; i < 2000; ++i) text += "10.000000;20.000000;45.000000\n";  // 60000 bytes
    ASSERT_TRUE(r.Read(text));
    // Blocks of 4 + 1 lines in both passes, which fill one bar that only
    // moves forward; sorting and writing the model take the rest.
    EXPECT_EQ(r.ui.progressCaptions.size(), 800u);
    EXPECT_EQ(r.ui.progressCaptions.back(), "90 %");
    EXPECT_TRUE(std::is_sorted(r.ui.progressWidths.begin(), r.ui.progressWidths.end()));
}

TEST(ReadGenericTextFile, RefusesFilesWithNothingToRead) {
    GenericRead missing;
    // Three rows are put in beforehand so that a table cleared before the file was opened would be
    // noticed.
    missing.state.dPoints.ResizeDiscarding(3);
    EXPECT_FALSE(missing.ReadPath(missing.folder.File("none.txt")));
    ASSERT_EQ(missing.ui.messages.size(), 1u);
    EXPECT_NE(missing.ui.messages[0].text.find("none.txt"), std::string::npos);
    EXPECT_EQ(missing.N(), 3) << "nothing else changed";

    GenericRead shortFile;
    // The start line lies past the two lines of the text, so no point is found and the read ends
    // with a message.
    shortFile.state.iStartLine = 3;
    EXPECT_FALSE(shortFile.Read("1;1;1\n2;2;2\n"));
    ASSERT_EQ(shortFile.ui.messages.size(), 1u);
    EXPECT_FALSE(shortFile.state.bReadingFile);

    GenericRead empty;
    EXPECT_FALSE(empty.Read(""));
    EXPECT_EQ(empty.ui.messages.size(), 1u);
}

}  // namespace
}  // namespace brivane
