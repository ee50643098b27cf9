/*
 * Checks how command-line options end up on the controls of the main window, and what the later
 * read of that window makes of them. Building a Window parses the arguments and applies them to a
 * fresh record and state, so a test either inspects the controls afterwards or catches the refusal
 * that the building raised. The tests of ReadMainWindow go one step further and pass the same
 * record and state on, with a user interface that writes to string streams. Refusals are compared
 * as complete texts, so the wording of the messages is part of what is fixed here.
 */
#include "window_options.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "caption_choice.hpp"
#include "main_window_rules.hpp"
#include "read_check.hpp"
#include "refusal.hpp"
#include "source_table.hpp"
#include "terminal_ui.hpp"

namespace brivane::cli {
namespace {

// The main window as the options leave it.
struct Window {
    // Both halves are kept because ReadMainWindow later needs the state that the options worked on
    // together with the record.
    SharedState state;
    MainWindowRecord record;

    // A refused option surfaces during construction, so a refusal case needs no more than a Window
    // built inside the lambda given to RefusalOf.
    explicit Window(const std::vector<std::string>& arguments) {
        ApplyWindowOptions(ParseOptions(arguments), record, state);
    }
};

// Looking the name up in EllipsoidNames keeps the expectations valid when the order of that list
// changes.
int EllipsoidPosition(std::string_view name) {
    return CaptionPosition("--ellipsoid", name, EllipsoidNames());
}

TEST(ApplyWindowOptions, EntersGridOptionsOnTheirControls) {
    Window w({"--file", "m.txt", "--coordinates", "Grid", "--linear-units", "US Feet",
              "--spacing-x", "12,5", "--spacing-y", " 25 ", "--exclude-code", "P 7", "--hemisphere",
              "S", "--interpolation", "16 Points", "--instrument", "Vexil"});
    const MainWindowRecord& r = w.record;
    EXPECT_EQ(r.sChosenFile, "m.txt");
    EXPECT_EQ(SelectedOption(r.Option_Coordinate_type), 1);
    EXPECT_EQ(SelectedOption(r.Option_Linear_Units), kLinearUsFeet);
    EXPECT_EQ(r.Label_Units[0], "ft") << "the option's handler ran";
    // The decimal comma and the blanks around 25 survive: an option is checked for being a number,
    // but its text goes into the box as typed. Converting it is left to the read.
    EXPECT_EQ(r.Text_Spacing[kUpperRow].text, "12,5");
    EXPECT_EQ(r.Text_Spacing[kLowerRow].text, " 25 ");
    EXPECT_TRUE(r.Check_Point_code.ticked);
    EXPECT_EQ(r.Text_Code_filter.text, "P 7") << "the code box takes any text";
    // The two hemisphere buttons are separate fields, so choosing S has to clear N as well.
    EXPECT_TRUE(r.Option_HemisphereS.selected);
    EXPECT_FALSE(r.Option_HemisphereN.selected);
    // Positions follow the order of the captions: "9 Points" is expected at 1 in the tests below,
    // and "16 Points" comes after it at 2.
    EXPECT_EQ(r.Combo_Interpolation.position, 2);
    EXPECT_EQ(SelectedOption(r.Option_InstrumentType), kInstrumentVexil);
}

TEST(ApplyWindowOptions, EntersSexagesimalRowsAndTheEllipsoid) {
    Window w({"--angular-units", "Sexagesimal degress", "--spacing-x", "0:5:30", "--spacing-y",
              "123:0:0", "--ellipsoid", "GRS 1980"});
    const MainWindowRecord& r = w.record;
    // In sexagesimal units a spacing is split at its colons: 0:5:30 fills the upper row with 0, 5
    // and 30, while the plain spacing boxes stay empty.
    EXPECT_EQ(r.Text_Grados[kUpperRow].text, "0");
    EXPECT_EQ(r.Text_Minutos[kUpperRow].text, "5");
    EXPECT_EQ(r.Text_segundos[kUpperRow].text, "30");
    EXPECT_EQ(r.Text_Grados[kLowerRow].text, "123");
    EXPECT_EQ(r.Text_Minutos[kLowerRow].text, "0");
    EXPECT_EQ(r.Text_segundos[kLowerRow].text, "0");
    EXPECT_TRUE(r.Text_Spacing[kUpperRow].text.empty() && r.Text_Spacing[kLowerRow].text.empty());
    EXPECT_EQ(r.Combo_Ellipsoid.position, EllipsoidPosition("GRS 1980"));
    EXPECT_TRUE(r.Option_Local_Side.ticked && !r.Option_Local_Side.enabled)
        << "the local-side rule ran for the new ellipsoid";
}

TEST(ApplyWindowOptions, LeavesTheNationalPresetAndTicksWhatItLeavesFree) {
    // The source fixes many controls of the window; the three options after it address ones that
    // it leaves open, so they must be accepted beside it.
    Window w(
        {"--source", "Netherlands", "--hemisphere", "S", "--local-side", "--instrument", "Vexil"});
    const MainWindowRecord& r = w.record;
    EXPECT_EQ(r.Combo_Filter.position, kNetherlands);
    // No option gave the minutes or the code here, so both texts can come only from the preset of
    // the source.
    EXPECT_EQ(r.Text_Minutos[kUpperRow].text, "5");
    EXPECT_EQ(r.Text_Code_filter.text, "99.999");
    EXPECT_TRUE(r.Option_HemisphereS.selected);
    EXPECT_TRUE(r.Option_Local_Side.ticked);
    EXPECT_EQ(Window({"--source", "Poland PL_Geoid_2011", "--interpolation", "9 Points"})
                  .record.Combo_Interpolation.position,
              1)
        << "Poland leaves the interpolation free";
}

TEST(ApplyWindowOptions, RefusesLockedControlsAndUnknownValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Shared ending of the messages for the Netherlands; each case puts the name of its own option
    // in front.
    const std::string fixedByNetherlands =
        " cannot be used with the source \"Netherlands\": the source fixes it";
    // The cases fall into controls locked by a source, options that do not suit the coordinate
    // type or ellipsoid, and values that are not recognised. A lock goes by the control and not by
    // the value: --exclude-code 99.999 is refused although the preset holds that very code.
    // --linear-units is refused without --coordinates because the window starts with geographical
    // coordinates. Captions are matched with their case, and a number may have no exponent.
    const Case cases[] = {
        {{"--source", "Netherlands", "--coordinates", "Geographical"},
         "--coordinates" + fixedByNetherlands},
        {{"--source", "Netherlands", "--angular-units", "Sexagesimal degress"},
         "--angular-units" + fixedByNetherlands},
        {{"--source", "Netherlands", "--spacing-x", "0:5:0"}, "--spacing-x" + fixedByNetherlands},
        {{"--source", "Netherlands", "--exclude-code", "99.999"},
         "--exclude-code" + fixedByNetherlands},
        {{"--source", "Netherlands", "--interpolation", "16 Points"},
         "--interpolation" + fixedByNetherlands},
        {{"--source", "Netherlands", "--ellipsoid", "WGS 1984"},
         "--ellipsoid" + fixedByNetherlands},
        {{"--source", "Switzerland", "--spacing-y", "1000"},
         "--spacing-y cannot be used with the source \"Switzerland\": the source fixes it"},
        {{"--source", "Switzerland", "--hemisphere", "N"},
         "--hemisphere cannot be used with the source \"Switzerland\": the source fixes it"},
        {{"--linear-units", "Metres"}, "--linear-units applies to grid coordinates only"},
        {{"--coordinates", "Grid", "--angular-units", "Gons"},
         "--angular-units applies to geographical coordinates only"},
        {{"--coordinates", "Grid", "--ellipsoid", "Airy"},
         "--ellipsoid applies to geographical coordinates only"},
        {{"--ellipsoid", "Airy", "--local-side"},
         "--local-side applies to geographical coordinates on the ellipsoid \"WGS 1984\" only"},
        {{"--spacing-x", "5m"}, "--spacing-x \"5m\" is not a number"},
        {{"--spacing-y", "1e5"}, "--spacing-y \"1e5\" is not a number"},
        {{"--source", "netherlands"},
         "--source \"netherlands\" is not one of: " + QuotedList(ModelSourceCaptions())},
        {{"--hemisphere", "South"}, "--hemisphere \"South\" is not one of: \"N\", \"S\""},
        {{"--ellipsoid", "WGS84"},
         "--ellipsoid \"WGS84\" is not one of: " + QuotedList(EllipsoidNames())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalOf([&] { Window w(c.arguments); }), c.message);
    }
}

TEST(ApplyWindowOptions, TakesSexagesimalSpacingsOnlyAsTheBoxesAllow) {
    const std::string units[] = {"--angular-units", "Sexagesimal degress", "--spacing-x"};
    // In turn: too few fields, too many, four characters of degrees, three of minutes, three of
    // seconds, an empty field, a field that is no number, and a text without colons.
    for (const char* text :
         {"0:5", "0:5:0:0", "1234:0:0", "0:123:0", "0:5:0.5", "0::0", "0:5:x", "0.1"}) {
        std::vector<std::string> arguments(std::begin(units), std::end(units));
        // The text goes last because it is the value of the --spacing-x that ends the shared
        // arguments.
        arguments.push_back(text);
        EXPECT_EQ(RefusalOf([&] { Window w(arguments); }),
                  "--spacing-x \"" + std::string(text) +
                      "\" is not D:M:S (numbers of at most 3, 2 and 2 characters) as "
                      "sexagesimal degrees need");
    }
}

// "Read" on a window set up by the options.
struct ReadCase {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(ReadMainWindow, NamesTheOptionThatIsMissing) {
    // The cases show the order of the checks: file, then X spacing, then Y spacing. The second one
    // lacks both spacings, yet the message names only the first. An empty --exclude-code is
    // accepted as an option and refused by the read.
    const ReadCase cases[] = {
        {{"--spacing-x", "1", "--spacing-y", "1"}, "--file is required"},
        {{"--file", "m.txt"}, "--spacing-x is required"},
        {{"--file", "m.txt", "--spacing-x", "1"}, "--spacing-y is required"},
        {{"--file", "m.txt", "--angular-units", "Sexagesimal degress", "--spacing-x", "0:5:0"},
         "--spacing-y is required"},
        {{"--file", "m.txt", "--spacing-x", "1", "--spacing-y", "1", "--exclude-code", ""},
         "--exclude-code needs a code"},
    };
    for (const ReadCase& c : cases) {
        std::ostringstream out, err;
        TerminalUi ui(out, err, false);
        Window w(c.arguments);
        WindowSettings settings;
        // The Window is built outside RefusalOf, so a refusal by the options themselves would end
        // the test with an error and could not pass for one by the read.
        EXPECT_EQ(RefusalOf([&] { ReadMainWindow(w.record, w.state, settings, ui); }), c.message);
    }
}

TEST(ReadMainWindow, CapturesTheEntriesAsTyped) {
    std::ostringstream out, err;
    TerminalUi ui(out, err, false);
    Window w({"--file", "m.txt", "--coordinates", "Grid", "--linear-units", "International Feet",
              "--spacing-x", "10", "--spacing-y", "2,5", "--interpolation", "9 Points"});
    WindowSettings settings;
    ReadMainWindow(w.record, w.state, settings, ui);
    EXPECT_EQ(w.state.sInputFile, "m.txt");
    EXPECT_EQ(w.state.iCoordinateType, kGrid);
    // The comma is read as a decimal mark and the feet become metres: 2.5 * 0.3048 = 0.762.
    EXPECT_DOUBLE_EQ(w.state.dSpacingY, 2.5 * 0.3048);
    EXPECT_EQ(w.state.sInterpolation, "9 Points");
    EXPECT_EQ(settings.iLinearUnits, kLinearInternationalFeet);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace brivane::cli
