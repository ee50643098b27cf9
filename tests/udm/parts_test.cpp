// The parts of udm on their own: the command line, angles as degrees,
// minutes and seconds, the pass over the values, and JSON texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "angle_text.hpp"
#include "command_line.hpp"
#include "display_units.hpp"
#include "json_writer.hpp"
#include "node_placement.hpp"
#include "text_escape.hpp"
#include "value_summary.hpp"

namespace udm {
namespace {

// Covers both spellings of an option value, "--crs EPSG:28992" and "--crs=EPSG:28992", and options
// before, between and after the operands. In the "at" case "-4.5" starts with a dash and must
// still arrive as a coordinate, not as an unknown option.
TEST(UdmCommandLine, ReadsEachCommandWithItsOptionsInAnyPlace) {
    struct Case {
        std::vector<std::string> arguments;
        Command expected;
    };
    // A row without --method expects "bilinear", so that is the default for every action here.
    // "--help" expects a Command exactly as default-initialized.
    const Case cases[] = {
        {{"info", "M.UDM"}, {Action::Info, "M.UDM", "", false, "", "", "bilinear", {}, "", ""}},
        {{"info", "--json", "M.UDM"},
         {Action::Info, "M.UDM", "", true, "", "", "bilinear", {}, "", ""}},
        {{"export", "M.UDM", "M.gtx"},
         {Action::Export, "M.UDM", "M.gtx", false, "", "", "bilinear", {}, "", ""}},
        {{"export", "--format", "AAIGrid", "M.UDM", "M.asc", "--crs=EPSG:28992"},
         {Action::Export,
          "M.UDM",
          "M.asc",
          false,
          "AAIGrid",
          "EPSG:28992",
          "bilinear",
          {},
          "",
          ""}},
        {{"export", "M.UDM", "M.tif", "--crs", "+proj=longlat +ellps=GRS80"},
         {Action::Export,
          "M.UDM",
          "M.tif",
          false,
          "",
          "+proj=longlat +ellps=GRS80",
          "bilinear",
          {},
          "",
          ""}},
        {{"export", "M.UDM", "M.tif", "--target-crs=EPSG:5709", "--copyright", "CC BY 4.0"},
         {Action::Export,
          "M.UDM",
          "M.tif",
          false,
          "",
          "",
          "bilinear",
          {},
          "EPSG:5709",
          "CC BY 4.0"}},
        {{"at", "M.UDM", "52.1", "-4.5", "--method=bicubic", "--json"},
         {Action::At, "M.UDM", "", true, "", "", "bicubic", {"52.1", "-4.5"}, "", ""}},
        {{"--help"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        auto parsed = ParseCommandLine(c.arguments);
        // Must come before std::get, which throws when the variant holds the other type. A failure
        // here ends the whole test, so later rows are not run.
        ASSERT_TRUE(std::holds_alternative<Command>(parsed));
        const Command& command = std::get<Command>(parsed);
        EXPECT_EQ(command.action, c.expected.action);
        EXPECT_EQ(command.model, c.expected.model);
        EXPECT_EQ(command.output, c.expected.output);
        EXPECT_EQ(command.json, c.expected.json);
        EXPECT_EQ(command.format, c.expected.format);
        EXPECT_EQ(command.crs, c.expected.crs);
        EXPECT_EQ(command.method, c.expected.method);
        EXPECT_EQ(command.coordinates, c.expected.coordinates);
        EXPECT_EQ(command.targetCrs, c.expected.targetCrs);
        EXPECT_EQ(command.copyright, c.expected.copyright);
    }
}

TEST(UdmCommandLine, SaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no command given"},
        {{"show", "M.UDM"}, "unknown command show"},
        {{"info"}, "info takes one model file"},
        {{"info", "A.UDM", "B.UDM"}, "info takes one model file"},
        {{"export", "A.UDM"}, "export takes a model file and an output file"},
        {{"export", "A.UDM", "B.tif", "--crs"}, "--crs needs a value"},
        {{"export", "A.UDM", "B.tif", "--target-crs"}, "--target-crs needs a value"},
        {{"export", "A.UDM", "B.tif", "--copyright"}, "--copyright needs a value"},
        {{"at", "A.UDM", "--copyright", "x"}, "unknown option --copyright"},
        {{"info", "A.UDM", "--format", "GTiff"}, "unknown option --format"},
        {{"export", "A.UDM", "B.tif", "--json"}, "unknown option --json"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseCommandLine(c.arguments);
        // The expected message labels a failure because the first row has no arguments, so a trace
        // on arguments.front() as in the test above would be undefined.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message;
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
}

// Coordinates back from radians land on the decimal degrees (or decimal
// arc-seconds) they were written as, whichever pi the import used; other
// values stay as they are.
TEST(UdmNodePlacement, SnapsToTheCoarsestDecimalWithinTheRadiansRounding) {
    // Larger than pi by about 1.3 parts in ten billion. Degrees converted with it and back with
    // the full pi would drift by about 7e-9 at 52.15, far more than double rounding, and the snap
    // has to absorb that.
    constexpr double kPiTenDigits = 3.141592654;
    auto viaRadians = [](double degrees, double pi) { return Degrees(degrees * pi / 180); };
    const struct {
        double value, expected;
    } cases[] = {
        {viaRadians(53, std::numbers::pi), 53},
        {viaRadians(0.05, std::numbers::pi), 0.05},
        {viaRadians(52.15, kPiTenDigits), 52.15},
        {viaRadians(-20.35, kPiTenDigits), -20.35},
        {viaRadians(1.0 / 120, std::numbers::pi), 30.0 / 3600},
        {viaRadians(1.0 / 6, kPiTenDigits), 600.0 / 3600},
        {viaRadians(0.0125, std::numbers::pi), 0.0125},
        {0.0083333, 0.0083333},  // a grid written with a cut 1/120 stays cut
        {viaRadians(52.1234567, std::numbers::pi), 52.1234567},
        {viaRadians(4.123456789, 3.14159265359), 4.123456789},
        {4.1234567890123, 4.1234567890123},  // finer than a billionth: as it is
        {1.0 / 7, 1.0 / 7},
        {0, 0},
    };
    for (const auto& c : cases) {
        // An exact comparison on purpose: the snapped value must be the very double the decimal
        // literal gives, so a result one bit off fails.
        EXPECT_EQ(SnapToDecimal(c.value), c.expected) << c.value;
    }
}

// A step PROJ sums to the far node is the step itself where that sum lands
// on the node or beyond, else the nearest double above that does.
TEST(UdmNodePlacement, AStepReachesTheFarNodeInPROJsSum) {
    // The arguments are the first node, the far node, the direction, the number of steps and the
    // step. Here 4 steps of 0.1 go from 4 up to 4.4. In the last check 10 steps of 0.05 from 0 end
    // at 0.5, nowhere near 1, so the step comes back unchanged.
    EXPECT_GT(4 + 4 * StepReaching(4, 4.4, 1, 4, 0.1), 4.4);  // a hair beyond, not on it
    // Bounds the enlargement relative to the step: at most 1e-13 for 0.1, so four steps move the
    // far node by no more than about 4e-13.
    EXPECT_LE(StepReaching(4, 4.4, 1, 4, 0.1) - 0.1, 1e-12 * 0.1);
    // Runs downwards: 6 steps of 0.025 from -20.2 should give -20.35, but the rounded sum stays
    // just above it. Reaching the node therefore means a sum that is lower, which is why the
    // comparisons below are reversed.
    double step = StepReaching(-20.2, -20.35, -1, 6, 0.025);
    EXPECT_GT(-20.2 - 0.025 * 6, -20.35);  // the sum that falls short
    EXPECT_LT(-20.2 - step * 6, -20.35);
    EXPECT_GT(step, 0.025);
    EXPECT_LE(step - 0.025, 1e-12 * 0.025);
    // A far node no small change reaches keeps the step.
    EXPECT_EQ(StepReaching(0, 1, 1, 10, 0.05), 0.05);
}

TEST(UdmDisplay, AnglesInDegreesMinutesAndSecondsCarryTheirRounding) {
    const std::pair<double, const char*> cases[] = {
        {0.05, "0d03'00.000\""},
        {1.0 / 6, "0d10'00.000\""},
        {2.5 / 3600, "0d00'02.500\""},
        {59.99996 / 3600, "0d01'00.000\""},  // 59.99996" rounds into the next minute
        {30 + 59.0 / 60 + 59.99996 / 3600, "31d00'00.000\""},
        {-1.5, "-1d30'00.000\""},
    };
    for (auto [degrees, text] : cases) EXPECT_EQ(Sexagesimal(degrees), text) << degrees;
}

TEST(UdmValues, OnePassCountsEmptyNodesAndScalesAsTheCalculator) {
    undix::ModelGrid model;
    model.divisor = 100;
    model.basevalue = 45.5f;
    // 32767 marks an empty node. The other three scale as value / 100 + 45.5: -1234 gives 33.16
    // and 1000 gives 55.5, and the mean is -78 / 100 + 45.5 = 44.72. The empty nodes stay out of
    // all three but still count in the byte sum, which is 1296.
    model.values = {-1234, 32767, 1000, 0, 32767};
    ValueSummary summary = SummarizeValues(model);
    EXPECT_EQ(summary.noValueNodes, 2u);
    ASSERT_TRUE(summary.range);
    EXPECT_DOUBLE_EQ(summary.range->minimum, -1234 / 100.0 + 45.5);
    EXPECT_DOUBLE_EQ(summary.range->maximum, 1000 / 100.0 + 45.5);
    EXPECT_DOUBLE_EQ(summary.range->mean, (-1234 + 1000 + 0) / 3.0 / 100 + 45.5);
    // The bytes as the file holds them: 2E FB, FF 7F, E8 03, 00 00, FF 7F.
    EXPECT_EQ(summary.byteSum, 0x2E + 0xFB + 0xFF + 0x7F + 0xE8 + 0x03 + 0xFF + 0x7F);

    // With nothing but empty nodes there is no minimum or maximum and the mean would divide by
    // zero, so the range must be absent rather than hold a made-up number.
    model.values = {32767, 32767};
    EXPECT_FALSE(SummarizeValues(model).range);
}

TEST(UdmValues, BlocksOfAManyNodeModelAddUpAsOneSimpleLoop) {
    undix::ModelGrid model;
    model.divisor = 1;
    std::vector<std::int16_t> values;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same values on
    // every run and platform.
    std::uint32_t state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        values.push_back(static_cast<std::int16_t>(state >> 16));
    }
    // The extremes sit in different blocks, next to no-value marks.
    values[40000] = -32768, values[70000] = 32766, values[70001] = 32767, values[99999] = 32767;
    // 64 bits are needed: 100000 values of up to 32768 in magnitude can reach about 3.3e9, beyond
    // a 32-bit integer.
    std::int64_t sum = 0;
    std::uint64_t empty = 0, byteSum = 0;
    // Each starts at the opposite end of the type, so the first value that is not empty replaces
    // both.
    std::int16_t lowest = 32767, highest = -32768;
    for (std::int16_t value : values) {
        auto bits = static_cast<std::uint16_t>(value);
        // Stands before the test for an empty node because the bytes of those nodes count too. The
        // unsigned copy keeps the shift from dragging in the sign: -1234 is 0xFB2E and adds 0x2E +
        // 0xFB.
        byteSum += (bits & 0xFF) + (bits >> 8);
        if (value == 32767) {
            ++empty;
            continue;
        }
        sum += value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    model.values = undix::ModelValues(values);
    ValueSummary summary = SummarizeValues(model);
    EXPECT_EQ(summary.noValueNodes, empty);
    // The summary keeps the byte sum modulo 65536. The loop's total can run to 51 million, so it
    // is cut to 16 bits before comparing.
    EXPECT_EQ(summary.byteSum, static_cast<std::uint16_t>(byteSum));
    ASSERT_TRUE(summary.range);
    EXPECT_EQ(summary.range->minimum, lowest);
    EXPECT_EQ(summary.range->maximum, highest);
    EXPECT_DOUBLE_EQ(summary.range->mean,
                     static_cast<double>(sum) / static_cast<double>(values.size() - empty));
}

TEST(UdmJson, EscapesTextAndReadsFileTextsAsLatin1) {
    std::ostringstream out;
    {
        // The inner scope ends the writer's life before the text is read. Its destructor closes
        // whatever is still open, here "empty" and the top-level object, so reading earlier would
        // miss the final braces.
        JsonWriter json(out);
        json.Text("path", "C:\\geo\\\"new\"\tmodel.UDM");
        json.Latin1Text("name", "Bessel 1841 \xE9");
        // JSON has no notation for NaN, so the member is kept with the value null.
        json.Number("nan", std::numeric_limits<double>::quiet_NaN());
        json.Open("empty");
    }
    EXPECT_EQ(out.str(),
              "{\n  \"path\": \"C:\\\\geo\\\\\\\"new\\\"\\u0009model.UDM\",\n"
              "  \"name\": \"Bessel 1841 \xC3\xA9\",\n  \"nan\": null,\n  \"empty\": {}\n}\n");
}

TEST(UdmJson, KeepsUtf8AndReadsStrayBytesAsLatin1) {
    std::ostringstream out;
    {
        JsonWriter json(out);
        json.Text("file", "mod\xC3\xA9l \xE9 \xE2\x82\xAC \xED\xA0\x80 \xF0\x9F\x8C\x8D");
        json.OpenArray("points");
        json.Open("");
        // Written without quotes and digit for digit, so the caller decides how many decimals
        // appear.
        json.NumberText("n", "42.983");
        json.Close();
        // After Close the array is current again, so null becomes its second element, without a
        // key. The array itself is left for the destructor to close.
        json.Null("");
    }
    EXPECT_EQ(out.str(),
              "{\n  \"file\": \"mod\xC3\xA9l \\u00e9 \xE2\x82\xAC \\u00ed\\u00a0\\u0080 "
              "\xF0\x9F\x8C\x8D\",\n  \"points\": [\n    {\n      \"n\": 42.983\n    },\n    "
              "null\n  ]\n}\n");
}

// The same byte is judged by its encoding: E9 is a letter in Latin-1 and comes out as UTF-8, but
// alone in UTF-8 it is shown as \xE9. C2 9B is valid UTF-8 yet encodes a control character, so
// both bytes are escaped. The escape sequence in the second row would set a terminal's title if
// printed raw.
TEST(UdmTerminalText, EscapesControlsAndBytesThatAreNoText) {
    const struct {
        std::string text;
        TextBytes bytes;
        std::string shown;
    } cases[] = {
        {"GRS 1980", TextBytes::Latin1, "GRS 1980"},
        {"\x1B]0;t\x07\x7F\x85\xE9", TextBytes::Latin1, "\\x1B]0;t\\x07\\x7F\\x85\xC3\xA9"},
        {"m\xC3\xA9\xE9\n\xC2\x9B.UDM", TextBytes::Utf8, "m\xC3\xA9\\xE9\\x0A\\xC2\\x9B.UDM"},
    };
    for (const auto& c : cases) EXPECT_EQ(TerminalText(c.text, c.bytes), c.shown);
}

TEST(UdmAngles, ReadDecimalAndSexagesimalDegreesWithTheirHemisphere) {
    // Only the last part given may have a fraction, so 4d30.5' is read and 52.5d30' is not.
    // Minutes stay below 60, a hemisphere letter must suit the axis and excludes a sign, and
    // latitude ends at 90 inclusive. The literal with the degree and prime signs is split so that
    // the digits after \xB0 and \xB2 are not taken into the hex escape.
    const struct {
        const char* text;
        Axis axis;
        std::optional<double> degrees;
    } cases[] = {
        {"52.3731", Axis::Latitude, 52.3731},
        {"-4.5", Axis::Longitude, -4.5},
        {"+4.5", Axis::Longitude, 4.5},
        {"52d22'23.1\"N", Axis::Latitude, 52 + 22 / 60.0 + 23.1 / 3600},
        {"33d52'S", Axis::Latitude, -(33 + 52 / 60.0)},
        {"4d53'32\"E", Axis::Longitude, 4 + 53 / 60.0 + 32 / 3600.0},
        {"70d30'w", Axis::Longitude, -70.5},
        {"4d30.5'", Axis::Longitude, 4 + 30.5 / 60},
        {"4d", Axis::Longitude, 4},
        {"52\xC2\xB0"
         "22\xE2\x80\xB2"
         "23.1\xE2\x80\xB3"
         "N",
         Axis::Latitude, 52 + 22 / 60.0 + 23.1 / 3600},
        {"4d53'32''", Axis::Longitude, 4 + 53 / 60.0 + 32 / 3600.0},
        {"90S", Axis::Latitude, -90},
        {"52.5d30'", Axis::Latitude, std::nullopt},
        {"52d30.5'10\"", Axis::Latitude, std::nullopt},
        {"52d60'", Axis::Latitude, std::nullopt},
        {"52N", Axis::Longitude, std::nullopt},
        {"-52N", Axis::Latitude, std::nullopt},
        {"90.5", Axis::Latitude, std::nullopt},
        {"1e2", Axis::Longitude, std::nullopt},
        {"nan", Axis::Longitude, std::nullopt},
        {"inf", Axis::Longitude, std::nullopt},
        {"", Axis::Longitude, std::nullopt},
        {"4,5", Axis::Longitude, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string why;
        std::optional<double> degrees = ParseAngle(c.text, c.axis, why);
        // Compares presence first, so that below both optionals hold a value whenever the parsed
        // one does. The text in why is not checked.
        ASSERT_EQ(degrees.has_value(), c.degrees.has_value()) << c.text;
        if (degrees) {
            EXPECT_DOUBLE_EQ(*degrees, *c.degrees) << c.text;
        }
    }
}

}  // namespace
}  // namespace udm
