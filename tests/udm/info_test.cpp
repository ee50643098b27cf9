// `udm info` on models written by Cardelle, checked against what was written,
// and on damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include "model_bytes.hpp"
#include "model_refusal.hpp"
#include "temp_folder.hpp"
#include "udm_program.hpp"
#include "written_model.hpp"

namespace {

using namespace udm_testing;
using testing_support::TempFolder;

// Limits and mean of a model's separations, worked out from the values that were written so that
// the program's figures have something independent to be checked against.
struct KnownRange {
    double minimum, maximum, mean;
};

// The minimum starts at 1e300 and the maximum at -1e300, so the first real value replaces both.
// The model must hold at least one value: with none, the limits keep those starting figures and
// the mean becomes 0 / 0.
KnownRange RangeOf(const WrittenModel& model) {
    KnownRange range{1e300, -1e300, 0};
    int count = 0;
    for (double separation : model.separations) {
        // A no-value node stays out of the count as well as the sum; otherwise it would pull the
        // mean down and could become the maximum or minimum.
        if (separation == kNoValue) continue;
        range.minimum = std::min(range.minimum, separation);
        range.maximum = std::max(range.maximum, separation);
        range.mean += separation;
        ++count;
    }
    // Until here the mean field holds the running sum: values 1, 2 and 6 leave 9, and 9 / 3 gives
    // 3.
    range.mean /= count;
    return range;
}

// Codes other than 1 and 2 all come out as metres.
const char* UnitsName(const WrittenModel& model) {
    return model.unitsCode == 1 ? "mm" : model.unitsCode == 2 ? "cm" : "m";
}

// JsonField results are compared as raw JSON, so a string is expected with its quotes while
// numbers, true and null stand bare. Nothing is escaped here, so the text must not contain quotes
// or backslashes.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The choice as JSON would show it: a quoted name, or a bare null when none of the three bits is
// set. The bits are tried in order and the first one set wins. Flags of 0x28, for example, give
// "16 Points", since 0x08 plays no part here.
std::string RecordedChoice(const WrittenModel& model) {
    if (model.flags & 0x10) return Quoted("4 Points");
    if (model.flags & 0x20) return Quoted("16 Points");
    if (model.flags & 0x40) return Quoted("9 Points");
    return "null";
}

// Binary mode keeps Windows from translating line ends, which would alter the bytes. A file that
// cannot be opened yields an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The start of a line of the text report: the label in its column, then the text.
std::string LineStart(const std::string& label, const std::string& text) {
    // The leading newline ties the match to the start of a line, so the very first line of a
    // report can never match. A label may have at most 21 characters, because the subtraction is
    // unsigned and would wrap. "Grid" gets 17 spaces, and "Interpolation choice", with 20
    // characters, gets one.
    return "\n" + label + std::string(21 - label.size(), ' ') + text;
}

// The closing newline makes this a whole-line match, so extra text after the expected words fails
// the test. Use LineStart where the rest of the line is left open.
std::string TextLine(const std::string& label, const std::string& text) {
    return LineStart(label, text) + "\n";
}

// Both arguments arrive as doubles, so counts passed here need a format such as %.0f rather than
// %d. Text beyond 127 characters is cut off.
std::string Fixed(const char* format, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Compares counts, codes and names exactly, and most measured quantities within a small tolerance,
// since those may pass through floating-point conversions on their way into the file and back.
void ExpectJsonFacts(const std::string& json, const WrittenModel& model) {
    EXPECT_EQ(JsonField(json, "", "accepted"), "true");
    EXPECT_EQ(JsonField(json, "", "coordinate_kind"),
              Quoted(model.geographical ? "geographical" : "grid"));
    if (model.geographical) {
        EXPECT_EQ(JsonField(json, "ellipsoid", "name"), Quoted(model.ellipsoid));
        // Exact equality is meant here: the axis has to come back from the file and through the
        // JSON text without any rounding.
        EXPECT_EQ(JsonNumber(json, "ellipsoid", "semi_major_axis"), model.semiMajorAxis);
        EXPECT_NEAR(JsonNumber(json, "ellipsoid", "inverse_flattening"), model.inverseFlattening,
                    1e-9);
    } else {
        // For a grid model the whole ellipsoid entry is null, not an object with empty members,
        // and the key itself is still present.
        EXPECT_EQ(JsonField(json, "", "ellipsoid"), "null");
        EXPECT_EQ(JsonField(json, "", "spacing_dms"), "null");
    }
    EXPECT_NEAR(JsonNumber(json, "extent", "row_min"), model.y1, 1e-9);
    // The extent ends on the last node, whose index is one less than the count: with 4 rows it is
    // Y(3).
    EXPECT_NEAR(JsonNumber(json, "extent", "row_max"), model.Y(model.rows - 1), 1e-9);
    EXPECT_NEAR(JsonNumber(json, "extent", "column_min"), model.x1, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "extent", "column_max"), model.X(model.columns - 1), 1e-9);
    // The same y1 is checked twice, above as the model gives it and here after Stored has
    // converted it to the form kept in the file.
    EXPECT_NEAR(JsonNumber(json, "stored_extent", "row_min"), model.Stored(model.y1), 1e-12);
    EXPECT_NEAR(JsonNumber(json, "spacing", "row"), model.spacingY, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "spacing", "column"), model.spacingX, 1e-9);
    EXPECT_EQ(JsonField(json, "", "rows"), std::to_string(model.rows));
    EXPECT_EQ(JsonField(json, "", "columns"), std::to_string(model.columns));
    EXPECT_EQ(JsonField(json, "", "nodes"), std::to_string(model.rows * model.columns));
    EXPECT_EQ(JsonField(json, "", "no_value_nodes"), std::to_string(model.NoValueNodes()));
    // The cast forces floating-point division: 3 no-value nodes out of 12 give 0.25.
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the JSON must carry nearly
    // full precision.
    EXPECT_DOUBLE_EQ(JsonNumber(json, "", "no_value_share"),
                     double(model.NoValueNodes()) / (model.rows * model.columns));
    EXPECT_EQ(JsonField(json, "", "stored_units"), Quoted(UnitsName(model)));
    EXPECT_EQ(JsonField(json, "", "units_code"), std::to_string(model.unitsCode));
    EXPECT_EQ(JsonNumber(json, "", "base_value"), model.offset);
}

void ExpectJsonValuesAndFlags(const std::string& json, const WrittenModel& model) {
    KnownRange range = RangeOf(model);
    // Each node is stored to the nearest unit; so are the minimum and maximum.
    double half = model.Unit() / 2 + 1e-9;
    EXPECT_NEAR(JsonNumber(json, "separation", "minimum"), range.minimum, half);
    EXPECT_NEAR(JsonNumber(json, "separation", "maximum"), range.maximum, half);
    // The mean can share the tolerance of the single values: if no value is off by more than half
    // a unit, their average is not either. With a unit of 0.001 that is 0.0005, plus 1e-9 for
    // floating-point noise.
    EXPECT_NEAR(JsonNumber(json, "separation", "mean"), range.mean, half);
    EXPECT_EQ(JsonField(json, "", "flags"), std::to_string(model.flags));
    EXPECT_EQ(JsonField(json, "", "interpolation_choice"), RecordedChoice(model));
    EXPECT_EQ(JsonField(json, "", "local_side"), (model.flags & 0x08) ? "true" : "false");
    // The expected table is the same for every model and does not depend on its flags. The first
    // entry is spelled as std::pair so that the compiler can deduce the type of the others.
    for (auto [value, method] : {std::pair{"0", "bilinear"},
                                 {"1", "bilinear"},
                                 {"2", "bicubic"},
                                 {"3", "reciprocal_distance"},
                                 {"4", "biquadratic"},
                                 {"other", "bilinear"}}) {
        EXPECT_EQ(JsonField(json, "interpolation_methods", value), Quoted(method)) << value;
    }
    EXPECT_EQ(JsonField(json, "integrity", "checksum_matches"), "true");
    EXPECT_EQ(JsonField(json, "integrity", "length_matches"), "true");
    EXPECT_EQ(JsonField(json, "integrity", "maxima_match"), "true");
    EXPECT_EQ(JsonField(json, "integrity", "sound"), "true");
}

// The top-level keys, in the order programs may rely on.
const std::vector<std::string> kJsonKeys = {"file",
                                            "accepted",
                                            "reason",
                                            "coordinate_kind",
                                            "ellipsoid",
                                            "extent",
                                            "stored_extent",
                                            "spacing",
                                            "stored_spacing",
                                            "spacing_dms",
                                            "rows",
                                            "columns",
                                            "nodes",
                                            "no_value_nodes",
                                            "no_value_share",
                                            "stored_units",
                                            "units_code",
                                            "base_value",
                                            "separation",
                                            "flags",
                                            "interpolation_choice",
                                            "local_side",
                                            "interpolation_methods",
                                            "integrity"};

// Each model gets its own temporary folder, so no run can read a file left by the one before. A
// failed write ends the whole test through ASSERT_EQ, as there would be nothing sensible to
// inspect.
TEST(UdmInfo, JsonGivesTheFactsKnownFromWriting) {
    for (const WrittenModel& model : WrittenModels()) {
        SCOPED_TRACE(model.label);
        TempFolder folder;
        ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
        auto run = RunUdm(folder.Path().string(), {"info", "M.UDM", "--json"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        // The whole key list is compared, so a missing, additional or reordered key fails. A new
        // key has to be added to kJsonKeys at its place.
        EXPECT_EQ(JsonKeys(run.out), kJsonKeys);
        ExpectJsonFacts(run.out, model);
        ExpectJsonValuesAndFlags(run.out, model);
    }
}

// Expected text for the extent. A grid model gives two lines that must follow each other directly.
// TextLine already ends with the newline that LineStart begins with, so substr(1) drops the second
// one; otherwise a blank line would be expected between Northing and Easting.
std::string ExtentLines(const WrittenModel& model) {
    if (!model.geographical) {
        return TextLine("Northing", Fixed("%.3f to %.3f m", model.y1, model.Y(model.rows - 1))) +
               LineStart("Easting", Fixed("%.3f to %.3f m", model.x1, model.X(model.columns - 1)))
                   .substr(1);
    }
    // For a geographical model only the latitude line is matched, and only as far as "deg", so
    // more text may follow on it.
    return LineStart("Latitude", Fixed("%.9f to %.9f deg", model.y1, model.Y(model.rows - 1)));
}

TEST(UdmInfo, TextGivesTheSameFactsAlignedForPeople) {
    // Indexed by a model's position in WrittenModels, so geographical models must stay at
    // positions 0 and 1, in this order; another one further back needs an entry here. The first
    // latitude, 0d03', is 3 / 60 = 0.05 degrees.
    const std::string kDms[] = {"latitude 0d03'00.000\", longitude 0d06'00.000\"",
                                "latitude 0d10'00.000\", longitude 0d15'00.000\""};
    std::vector<WrittenModel> models = WrittenModels();
    for (std::size_t i = 0; i < models.size(); ++i) {
        const WrittenModel& model = models[i];
        SCOPED_TRACE(model.label);
        TempFolder folder;
        ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
        auto run = RunUdm(folder.Path().string(), {"info", "M.UDM"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        const std::string& text = run.out;
        int nodes = model.rows * model.columns;
        EXPECT_NE(text.find(TextLine("Grid", std::to_string(model.rows) + " rows x " +
                                                 std::to_string(model.columns) + " columns, " +
                                                 std::to_string(nodes) + " nodes")),
                  std::string::npos)
            << text;
        // Three no-value nodes out of 12 would read "3 (25.00 %)". The doubled %% in the format
        // prints a single percent sign.
        EXPECT_NE(
            text.find(TextLine("No-value nodes", Fixed("%.0f (%.2f %%)", model.NoValueNodes(),
                                                       100.0 * model.NoValueNodes() / nodes))),
            std::string::npos);
        EXPECT_NE(
            text.find(LineStart("Stored units", std::string(UnitsName(model)) + " (units code " +
                                                    std::to_string(model.unitsCode) + ")")),
            std::string::npos);
        EXPECT_NE(text.find(ExtentLines(model)), std::string::npos) << ExtentLines(model);
        if (model.geographical) {
            // This text is looked for anywhere in the report, without tying it to a label.
            EXPECT_NE(text.find(kDms[i]), std::string::npos);
        }
        std::string choice = RecordedChoice(model);
        // The text report shows the name without JSON quotes, so the first and last characters are
        // removed: the 10 characters of quoted "4 Points" become 8. The bare null turns into words
        // instead.
        EXPECT_NE(text.find(TextLine(
                      "Interpolation choice",
                      choice == "null" ? "none recorded" : choice.substr(1, choice.size() - 2))),
                  std::string::npos);
        EXPECT_NE(text.find(TextLine("Local side", (model.flags & 0x08) ? "yes" : "no")),
                  std::string::npos);
        EXPECT_NE(text.find(TextLine("Integrity", "sound")), std::string::npos);
        // A model file names no datum and no vertical CRS: info says how to name them.
        EXPECT_NE(
            text.find(TextLine(
                "CRS", std::string(model.geographical ? "its ellipsoid only (no datum)" : "none") +
                           "; name it in an export: udm export M.UDM M.tif "
                           "--crs EPSG:CODE --target-crs EPSG:CODE")),
            std::string::npos)
            << text;
    }
}

// The first model of the table, written into `folder`, and its bytes.
std::vector<std::uint8_t> WrittenBytes(const TempFolder& folder) {
    // EXPECT_EQ rather than ASSERT_EQ, because the fatal form returns without a value and cannot
    // be used in a function that returns one. After a failed write the caller therefore still goes
    // on with whatever bytes were read.
    EXPECT_EQ(WrittenModels().front().Write(folder.File("M.UDM")), CARDELLE_OK);
    return FileBytes(folder.File("M.UDM"));
}

TEST(UdmInfo, ADamagedFileIsReadButReportedWithStatus3) {
    // One way of spoiling a sound file, with the JSON key and the text label expected to report
    // it. The lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    struct Damage {
        const char* label;
        void (*apply)(std::vector<std::uint8_t>&);
        const char* key;  // the integrity check that must fail
        const char* line;
    };
    // XOR with a non-zero mask changes a byte whatever it held, so the damage cannot turn out to
    // be no change at all. None of the entries shortens the file; shortened ones are refused
    // outright and are tested separately.
    const Damage damages[] = {
        {"wrong checksum", [](auto& bytes) { bytes.back() ^= 0x5A; }, "checksum_matches",
         "Checksum"},
        {"a changed value", [](auto& bytes) { bytes[bytes.size() - 7] ^= 0x01; },
         "checksum_matches", "Checksum"},
        {"bytes after the checksum", [](auto& bytes) { bytes.insert(bytes.end(), 3, 0); },
         "length_matches", "File length"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.label);
        TempFolder folder;
        std::vector<std::uint8_t> bytes = WrittenBytes(folder);
        damage.apply(bytes);
        // Replaces the sound M.UDM that WrittenBytes left in the folder, so this must come after
        // the damage is applied.
        folder.Write("M.UDM", bytes);
        auto json = RunUdm(folder.Path().string(), {"info", "M.UDM", "--json"});
        // Status 3 means the file was read but is not sound, as opposed to 1 for a refused file
        // and 2 for a wrong command line. The report is still printed in full form, which the
        // checks below rely on.
        EXPECT_EQ(json.exitStatus, 3);
        EXPECT_EQ(JsonField(json.out, "integrity", damage.key), "false");
        EXPECT_EQ(JsonField(json.out, "integrity", "sound"), "false");
        auto text = RunUdm(folder.Path().string(), {"info", "M.UDM"});
        EXPECT_EQ(text.exitStatus, 3);
        std::size_t line = text.out.find("\n" + std::string(damage.line));
        // Must be fatal: substr below throws if it is given npos as its start.
        ASSERT_NE(line, std::string::npos);
        // Cuts out just the damaged check's line, so that a mismatch reported on another line
        // cannot satisfy the test. The search for the end starts at line + 1 because position line
        // is itself a newline: with newlines at 50 and 90, substr(50, 40) is examined.
        EXPECT_NE(
            text.out.substr(line, text.out.find('\n', line + 1) - line).find("DOES NOT MATCH"),
            std::string::npos)
            << text.out;
        EXPECT_NE(text.out.find(TextLine("Integrity", "DAMAGED")), std::string::npos);
    }
}

TEST(UdmInfo, MaximaOffTheLastNodeOrAShortLastRowAreReported) {
    testing_support::ModelBytes offMaximum =
        testing_support::GridModel(2, 3, [](int r, int c) { return r * 10 + c; });
    offMaximum.columnMax = 2.5;
    testing_support::ModelBytes shortRow =
        testing_support::GridModel(2, 3, [](int r, int c) { return r * 10 + c; });
    // Leaves five values for a grid of six nodes, so the last row has two of its three.
    shortRow.values.pop_back();
    // The pairs hold copies of the models, and Bytes() is called only inside the loop, after the
    // changes above were made.
    for (auto [model, key] : {std::pair{offMaximum, "maxima_match"}, {shortRow, "whole_rows"}}) {
        SCOPED_TRACE(key);
        TempFolder folder;
        folder.Write("M.UDM", model.Bytes());
        auto run = RunUdm(folder.Path().string(), {"info", "M.UDM", "--json"});
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(JsonField(run.out, "integrity", key), "false");
    }
}

// A file that is too short is refused with status 1, even when a single byte is missing, whereas
// surplus bytes only earn status 3 in the damage test above.
TEST(UdmInfo, ARefusedFileGivesTheLoadersReasonAndStatus1) {
    TempFolder folder;
    std::vector<std::uint8_t> bytes = WrittenBytes(folder);
    struct Cut {
        std::size_t length;
        std::string reason;  // the loader's own words
    };
    // The lengths are taken from the written file, which must be at least 100 bytes long for
    // first() to be valid.
    const Cut cuts[] = {{bytes.size() - 1, undix::Describe(undix::ModelRefusal::ValuesCut)},
                        {bytes.size() - 40, undix::Describe(undix::ModelRefusal::ValuesCut)},
                        {100, undix::Describe(undix::ModelRefusal::HeaderCut)},
                        {0, undix::Describe(undix::ModelRefusal::HeaderCut)}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        // The span only views the leading bytes, so the full vector stays intact for the next cut,
        // and the same file is rewritten on each pass.
        folder.Write("CUT.UDM", std::span(bytes).first(cut.length));
        auto text = RunUdm(folder.Path().string(), {"info", "CUT.UDM"});
        EXPECT_EQ(text.exitStatus, 1);
        // In text form a refusal goes to the error stream alone. With --json the same reason is
        // given on standard output, so a program reading it still gets a JSON answer.
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, "udm: CUT.UDM: Undix refuses it: " + cut.reason + "\n");
        auto json = RunUdm(folder.Path().string(), {"info", "CUT.UDM", "--json"});
        EXPECT_EQ(json.exitStatus, 1);
        EXPECT_EQ(JsonField(json.out, "", "accepted"), "false");
        EXPECT_EQ(JsonField(json.out, "", "reason"), Quoted(cut.reason));
    }
    auto missing = RunUdm(folder.Path().string(), {"info", "NONE.UDM"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err, "udm: NONE.UDM: Undix refuses it: " +
                               std::string(undix::Describe(undix::ModelRefusal::NotOpened)) + "\n");
}

TEST(UdmInfo, AModelWithoutAnyValueHasNoRange) {
    // Every node holds 32767, which the checks below expect to be counted as no value, so all 4 of
    // 4 nodes are empty and the share is exactly 1.
    testing_support::ModelBytes empty =
        testing_support::GridModel(2, 2, [](int, int) { return 32767; });
    empty.checksum = 0;
    TempFolder folder;
    folder.Write("M.UDM", empty.Bytes());
    auto json = RunUdm(folder.Path().string(), {"info", "M.UDM", "--json"});
    // Null in place of the object with minimum, maximum and mean, so no made-up figures are shown
    // for an empty model.
    EXPECT_EQ(JsonField(json.out, "", "separation"), "null");
    EXPECT_EQ(JsonField(json.out, "", "no_value_share"), "1");
    auto text = RunUdm(folder.Path().string(), {"info", "M.UDM"});
    EXPECT_NE(text.out.find(TextLine("Separation", "no node has a value")), std::string::npos);
}

// A model file's texts and a file's name reach a terminal with their control
// characters escaped, and JSON readers as valid UTF-8 whatever their bytes.
TEST(UdmInfo, TextsFromTheFileAndItsNameAreSafeToShow) {
    // Taken as a copy, since the list returned by WrittenModels() is gone at the end of this
    // statement. The first model must be geographical, because a grid model reports no ellipsoid
    // name.
    WrittenModel model = WrittenModels().front();
    // A \x escape swallows every hex digit that follows it, so take care when placing letters from
    // a to f or digits right after one.
    model.ellipsoid = "Bessel\x1B]0;owned\x07\x1B[2J\xE9";  // title, clear screen, Latin-1
    TempFolder folder;
#ifdef _WIN32
    // Windows file names are not plain byte strings, so an ordinary name is used there and the
    // name checks at the end are left out.
    const std::string name = "M.UDM";
#else
    const std::string name = "mod\xE9l\x1B[2J.UDM";  // Latin-1, not UTF-8, and a control
#endif
    ASSERT_EQ(model.Write(folder.File(name)), CARDELLE_OK);
    auto text = RunUdm(folder.Path().string(), {"info", name});
    EXPECT_EQ(text.exitStatus, 0) << text.err;
    EXPECT_TRUE(std::none_of(text.out.begin(), text.out.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast. The newline is let through because it separates the
        // report's lines.
        auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\n') || byte == 0x7F;
    })) << text.out;
    // Control bytes appear as visible text, a backslash followed by x1B, while 0xE9 is read as
    // Latin-1 and written as the UTF-8 pair C3 A9.
    EXPECT_NE(text.out.find("Bessel\\x1B]0;owned\\x07\\x1B[2J\xC3\xA9, a ="), std::string::npos)
        << text.out;
    auto json = RunUdm(folder.Path().string(), {"info", name, "--json"});
    nlohmann::ordered_json parsed = ParsedJson(json.out);
    // Parsing undoes the JSON escaping, so the raw control characters are back in the string and
    // only the Latin-1 byte differs from what was written.
    EXPECT_EQ(parsed["ellipsoid"]["name"], "Bessel\x1B]0;owned\x07\x1B[2J\xC3\xA9");
#ifndef _WIN32
    // In the text report the stray byte of a file name is shown as an escape, unlike the one in
    // the ellipsoid name, which becomes a letter.
    EXPECT_NE(text.out.find("mod\\xE9l\\x1B[2J.UDM"), std::string::npos) << text.out;
    EXPECT_EQ(parsed["file"], "mod\xC3\xA9l\x1B[2J.UDM");  // the stray byte read as Latin-1
#endif
}

TEST(UdmCommandLine, AWrongCommandLineShowsTheUsageWithStatus2) {
    TempFolder folder;
    // In order: no command, no file, two files, an unknown command, an option info does not take,
    // an option without its value, and an argument too many. The folder is empty, so status 2
    // rather than 1 shows that the command line is judged before a file is opened.
    for (std::vector<std::string> arguments : {std::vector<std::string>{},
                                               {"info"},
                                               {"info", "A.UDM", "B.UDM"},
                                               {"show", "A.UDM"},
                                               {"info", "A.UDM", "--crs", "EPSG:4326"},
                                               {"export", "A.UDM", "B.tif", "--format"},
                                               {"--version", "A.UDM"}}) {
        auto run = RunUdm(folder.Path().string(), arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("Usage: udm info FILE [--json]"), std::string::npos);
    }
    // Usage that was asked for goes to standard output with status 0; after a mistake it goes to
    // the error stream.
    auto help = RunUdm(folder.Path().string(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("Usage: udm info FILE [--json]"), std::string::npos);
    auto version = RunUdm(folder.Path().string(), {"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The second line says whether this udm writes rasters.
#if UDM_WITH_GDAL
    const std::regex expected("udm " PROJECT_VERSION
                              "\nraster grids: written \\(udm export\\) through GDAL "
                              "[0-9]+\\.[0-9]+\\.[0-9]+\n");
#else
    const std::regex expected("udm " PROJECT_VERSION
                              "\nraster grids: none \\(built without GDAL\\)\n");
#endif
    // regex_match has to cover the whole output, so any additional line or trailing text fails.
    EXPECT_TRUE(std::regex_match(version.out, expected)) << version.out;
}

#if !UDM_WITH_GDAL
TEST(UdmExport, WithoutGdalExportSaysSoAndInfoStillWorks) {
    TempFolder folder;
    // Called only to put M.UDM into the folder; the returned bytes are not needed.
    WrittenBytes(folder);
    auto run = RunUdm(folder.Path().string(), {"export", "M.UDM", "M.tif"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "udm: export is not available: this udm was built without GDAL\n");
    // A refused export must not leave an empty or partial raster behind.
    EXPECT_FALSE(folder.Exists("M.tif"));
    EXPECT_EQ(RunUdm(folder.Path().string(), {"info", "M.UDM"}).exitStatus, 0);
}
#endif

}  // namespace
