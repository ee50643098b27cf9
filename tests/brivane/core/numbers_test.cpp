/*
 * Holds the number, angle and progress helpers to exact results, mostly through tables of input
 * and expected value whose loop prints the input that failed. Two tests instead send many random
 * values down a short and a long route to the same result and demand the same bits from both. The
 * last ones pass a RecordingUi, which keeps what was shown for comparison.
 */
#include "numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "recording_ui.hpp"

namespace brivane {
namespace {

TEST(TextToDouble, ReadsTheLeadingNumberWithEitherDecimalMark) {
    // Blanks, tabs and line feeds are skipped even inside a number, so "\t- 1\n5" reads as -15.
    // The first point or comma is the decimal mark and a second one ends the number: "1.234,5"
    // gives 1.234. An exponent letter without digits is dropped, so "3ex" is 3.
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"abc", 0},
        {"  -1,5e2x", -150},
        {"12,5", 12.5},
        {"1.234,5", 1.234},
        {"1,234.5", 1.234},
        {"1.234.5", 1.234},
        {"12.5m", 12.5},
        {"1 234", 1234},
        {"\t- 1\n5", -15},
        {"+7", 7},
        {"+-5", 0},
        {"-", 0},
        {".", 0},
        {".5", 0.5},
        {"5.", 5},
        {"2D3", 2000},
        {"2d-1", 0.2},
        {"1.5E+2", 150},
        {"3e", 3},
        {"3ex", 3},
        {"&H1F", 31},
        {"&hff zz", 255},
        {"&O17", 15},
        {"&o8", 0},
        {"&X1", 0},
        {"1e400", INFINITY},
        {"\r5", 0},  // a carriage return is no blank
    };
    for (auto [text, expected] : cases) EXPECT_EQ(TextToDouble(text), expected) << text;
}

TEST(TextToDoublePointOnly, ReadsOnlyThePointAsDecimalMark) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},
        {"abc", 0},
        {"12,5", 12},
        {"1.234,5", 1.234},
        {"1,234.5", 1},
        {",5", 0},
        {"-3,75", -3},
        {"  -1.5e2x", -150},
        {"12.5m", 12.5},
        {"1.234.5", 1.234},
        {"1 234", 1234},
        {"&H1F", 31},
        {"9999.0001", 9999.0001},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(TextToDoublePointOnly(text), expected) << text;
}

TEST(TextToDouble, PlainNumbersReadAsTheRulesReadThem) {
    // A trailing blank changes no value but takes the text off the quick path
    // for plain numbers, so both paths meet here on every kind of plain text.
    const std::string alphabet = "0123456789.-+eE";
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> length(1, 10), pick(0, alphabet.size() - 1);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
        for (auto read : {TextToDouble, TextToDoublePointOnly}) {
            // Bits are compared because == on doubles would let a 0.0 pass for a -0.0.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(read(text)),
                      std::bit_cast<std::uint64_t>(read(text + " ")))
                << text;
        }
    }
}

TEST(NumberAfterLetters, SkipsLeadingLettersOnly) {
    // A direction letter gives no sign: "W-3" is negative by its minus alone. The last literal is
    // split because "\x807" would be taken as one hex escape.
    const std::pair<const char*, double> cases[] = {
        {"N40", 40},
        {"E 3,5", 3.5},
        {"W-3", -3},
        {"-12", -12},
        {"LAT", 0},
        {"N 40", 40},
        {"40", 40},
        {"40N", 40},
        {"", 0},
        {"[_`{~5", 5},
        {"\xE9\x80"
         "7",
         7},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(NumberAfterLetters(text), expected) << text;
}

TEST(Angles, ConvertWithTheirOwnValueOfPi) {
    // The two functions round pi differently: this value fits 3.14159265359, the DMS ones
    // 3.141592654. EXPECT_DOUBLE_EQ allows 4 units in the last place, so exchanging the constants
    // fails.
    EXPECT_DOUBLE_EQ(DegreesToRadians(12.5), 0.21816615649930554);
    EXPECT_DOUBLE_EQ(DmsToRadians(3, 12, 30), 0.055995980175462964);
    // The parts are simply added: -3, 10, 20 is -2.8277...°.
    EXPECT_DOUBLE_EQ(DmsToRadians(-3, 10, 20), (-3 + 10 / 60.0 + 20 / 3600.0) * 3.141592654 / 180);
}

TEST(PackedDmsToRadians, UnpacksDegreesMinutesSeconds) {
    // Digits after the point are two of minutes, then seconds: 3.123 is 3° 12' 30". The sign
    // covers the whole angle, unlike in DmsToRadians. Full turns drop out, so 400.3 is 40° 30' and
    // 720 is 0, yet 360 stays a full turn. 40.2999999999 must count as 40.30, not as 29 minutes
    // and 99 seconds.
    const std::pair<double, double> cases[] = {
        {3.123, 0.055995980175462964},
        {50.313, 0.8818276046852778},
        {53.403, 0.9368054761302778},
        {40.5959, 0.7155801452742995},
        {-12.3045, -0.21838432268430555},
        {400.3, 0.7068583471500001},
        {360, 6.283185308},
        {720, 0},
        {40.2999999999, DmsToRadians(40, 30, 0)},
        {-0.3, -DmsToRadians(0, 30, 0)},
        {10.6, DmsToRadians(11, 0, 0)},  // 60 minutes simply add
    };
    for (auto [packed, radians] : cases) {
        EXPECT_DOUBLE_EQ(PackedDmsToRadians(packed), radians) << packed;
    }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2},
                                               {-2.5, -2}, {2.4, 2}, {2.6, 3}};
    for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(FormatWithPoint, AlwaysWritesAPoint) {
    // Grouping commas turn into points as well, hence the three points in the last case.
    const std::tuple<double, const char*, const char*> cases[] = {
        {9999, "0.0000", "9999.0000"},
        {12.34567, "0.0000", "12.3457"},
        {-0.5, "0.0000", "-0.5000"},
        {0.25, "0.00", "0.25"},
        {7, "0", "7"},
        {1234567.891, "#,##0.00", "1.234.567.89"},
    };
    for (auto [value, pattern, expected] : cases) {
        EXPECT_EQ(FormatWithPoint(value, pattern), expected) << value << " " << pattern;
    }
}

TEST(RoundToTenThousandths, ReadsAsTheFourDecimalTextReadsBack) {
    std::vector<float> values = {0.0f,      -0.0f,    -0.00001f,  45.123456f, 9999.0f,   9998.999f,
                                 9999.001f, 0.03125f, -0.03125f,  2.00005f,   1e-40f,    3e38f,
                                 -3e38f,    0.00015f, 123.45675f, INFINITY,   -INFINITY, NAN};
    std::mt19937 random(21);
    std::uniform_real_distribution<float> any(-100, 100);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 200000; ++i) {
        values.push_back(any(random));
        // Random bit patterns also reach NaNs, denormals and huge values, which the range of `any`
        // hardly touches.
        values.push_back(std::bit_cast<float>(bits(random)));
    }
    for (float value : values) {
        double expected = TextToDouble(FormatWithPoint(value, "0.0000"));
        double fast = RoundToTenThousandths(value);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(expected))
            << value << " " << expected << " " << fast;
    }
}

TEST(WithSignPosition, WritesABlankBeforeTheDigits) {
    EXPECT_EQ(WithSignPosition(1000), " 1000");
    EXPECT_EQ(WithSignPosition(7), " 7");
}

TEST(ShowReadProgress, SetsBarAndCaptionAndYields) {
    RecordingUi ui;
    EXPECT_TRUE(ShowReadProgress(ui, 43, 100));  // position 43 of 100 bytes
    // 61 of 60 is 101.67 percent and shows as 101: the fraction is cut and the value is not held
    // at 100.
    EXPECT_TRUE(ShowReadProgress(ui, 61, 60));   // one past the end of a small file
    EXPECT_TRUE(ShowProgressPercent(ui, 7));
    EXPECT_EQ(ui.progressCaptions, (std::vector<std::string>{"43 %", "101 %", "7 %"}));
    EXPECT_FLOAT_EQ(ui.progressWidths[0], 43 * 75.75f);
    EXPECT_EQ(ui.pendingEvents, 3);
}

TEST(ShowReadProgress, TellsTheReaderToStopOnceTheUserAskedDuringThePendingEvents) {
    RecordingUi ui;
    // The flag is worked out anew whenever pending events run and is true at the second run alone.
    // The call for the empty file must therefore return false without running them, as a third run
    // would clear the flag.
    ui.onPendingEvents = [&] { ui.stopRequested = ui.pendingEvents == 2; };
    EXPECT_TRUE(ShowReadProgress(ui, 10, 100));
    EXPECT_FALSE(ShowReadProgress(ui, 20, 100));
    EXPECT_FALSE(ShowReadProgress(ui, 30, 0));  // an empty file shows nothing, still asks
    ui.stopRequested = false;
    EXPECT_TRUE(ShowProgressPercent(ui, 40));
}

TEST(ReportUnhandledError, NamesTheFailureOrTheFile) {
    RecordingUi ui;
    ReportUnhandledError(ui, kCannotCompute, "ConvertFileGR", "whatever");
    ReportUnhandledError(ui, 9, "ConvertFileGR", "Subscript out of range");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Unable to compute the selected file");
    EXPECT_EQ(ui.messages[1].text, "Unhandler Error in ConvertFileGR\r\nSubscript out of range");
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.title, "Brivane");
        EXPECT_EQ(m.style, MessageStyle::Critical);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
}

}  // namespace
}  // namespace brivane
