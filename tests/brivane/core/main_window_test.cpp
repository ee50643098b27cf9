/*
 * Drives the rules of the main window on a plain record of its controls, with no real window.
 * LoadMainWindow fills the record and the ellipsoid list in the shared state; the Choose functions
 * then change one control and bring the dependent ones into line. ReadButton ends the path: it
 * checks the entries, captures them into SharedState and WindowSettings, and switches pages.
 * Messages and page changes go to RecordingUi, where the tests read them back.
 */
#include <gtest/gtest.h>

#include "main_window_rules.hpp"
#include "numbers.hpp"
#include "recording_ui.hpp"
#include "source_list.hpp"

namespace brivane {
namespace {

// Gives a window as it looks just after loading, which is where the tests of presets, rules,
// checks and capture begin. The state must be passed in because loading fills it too.
MainWindowRecord Loaded(SharedState& state) {
    MainWindowRecord window;
    LoadMainWindow(window, state);
    return window;
}

TEST(LoadMainWindow, ShowsTheDefaults) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    EXPECT_EQ(w.Combo_Filter.position, kUseImportWizard);
    EXPECT_EQ(w.Combo_Ellipsoid.position, kWgs1984Position);
    EXPECT_EQ(w.Combo_Interpolation.position, 0);
    EXPECT_EQ(SelectedOption(w.Option_InstrumentType), kInstrumentQuorra);
    EXPECT_EQ(SelectedOption(w.Option_Coordinate_type), 0);
    EXPECT_EQ(w.Label_Coordinate_Type, (std::array<std::string, 2>{"Long", "Lat"}));
    EXPECT_EQ(SelectedOption(w.Option_Angular_units), kAngularRadians);
    EXPECT_EQ(w.Label_Units, (std::array<std::string, 2>{"rad", "rad"}));
    EXPECT_FALSE(w.Frame_Sexagesimal.visible);
    // Linear units apply to grid coordinates, and the window starts with geographical ones, so the
    // frame and its options start disabled.
    EXPECT_FALSE(w.Frame_Linear_units.enabled);
    for (const auto& option : w.Option_Linear_Units) EXPECT_FALSE(option.enabled);
    EXPECT_TRUE(w.Frame_Ellipsoid.enabled);
    EXPECT_TRUE(w.Option_HemisphereN.selected);
    EXPECT_FALSE(w.Check_Point_code.ticked);
    EXPECT_TRUE(w.Option_Local_Side.enabled);
    // The local side is free to choose only with geographical coordinates on WGS 1984, which is
    // what the window starts with.
    EXPECT_FALSE(w.Option_Local_Side.ticked);
    EXPECT_TRUE(w.Combo_Ellipsoid.enabled && w.Combo_Interpolation.enabled);
    ASSERT_EQ(state.tEllipsoids.size(), 26u);
    EXPECT_EQ(state.tEllipsoids[23].Name, "WGS 1984");
    // Compared exactly, since these constants differ only from the sixth decimal on: 298.25722356
    // here and 298.25722210088 at index 15.
    EXPECT_EQ(state.tEllipsoids[23].InverseFlattening, 298.25722356);
    EXPECT_EQ(state.tEllipsoids[15].InverseFlattening, 298.25722210088);
    EXPECT_EQ(state.tEllipsoids[25].Name, "Clarke 1880 IGN");
    // The blanks on both sides belong to the caption.
    EXPECT_EQ(VersionCaption(1, 3, 1), " v1.3.1  ");
}

// The state a national source leaves, column by column of its preset.
struct PresetCase {
    int source;
    int coordinateType;  // option index
    // Position in the interpolation list: 0 is "4 Points" and 2 is "16 Points".
    int interpolation;
    int angular;
    // An empty second string tells the test that the spacing is a single number, to be compared
    // with Text_Spacing and not with the degree, minute and second boxes.
    std::array<std::string, 3> upper, lower;  // sexagesimal boxes, or {text, "", ""}
    bool code;
    std::string codeText;
    // With 2 the selection itself is not checked, only whether the two options are enabled.
    int hemisphere;  // 0 N, -1 none, 2 unchanged (N at load)
    bool hemisphereEnabled;
    // Covers the ellipsoid and interpolation lists together, as a preset locks or frees both.
    bool listsEnabled;
    bool localSideTicked;
};

// Switzerland is the only grid preset and so the only one with the local side ticked. Poland alone
// leaves the lists open. The hemisphere options stay enabled exactly in the rows that leave the
// hemisphere unchanged.
const PresetCase kPresetCases[] = {
    {kNetherlands,
     0,
     2,
     3,
     {"0", "5", "0"},
     {"0", "3", "0"},
     true,
     "99.999",
     2,
     true,
     false,
     false},
    {kNorway, 0, 0, 3, {"0", "1", "30"}, {"0", "3", "0"}, true, "99.999", 2, true, false, false},
    {kSwitzerland, 1, 0, 0, {"1000", "", ""}, {"1000", "", ""}, false, "", 0, false, false, true},
    {kItaly, 0, 0, 3, {"0", "2", "0"}, {"0", "2", "0"}, false, "", 0, false, false, false},
    {kLaReunion,
     0,
     0,
     3,
     {"0", "0", "0"},
     {"0", "0", "0"},
     true,
     "9999.000",
     -1,
     false,
     false,
     false},
    {kNorway2010,
     0,
     0,
     3,
     {"0", "1", "12"},
     {"0", "2", "24"},
     true,
     "99.999",
     2,
     true,
     false,
     false},
    {kCatalunyaGr, 0, 0, 2, {"1", "", ""}, {"1", "", ""}, false, "", 0, false, false, false},
    {kPoland, 0, 0, 2, {"0.01", "", ""}, {"0.01", "", ""}, false, "", 0, false, true, false},
};

TEST(ApplyModelSource, AppliesEachPresetAndLocksTheWindow) {
    for (const PresetCase& c : kPresetCases) {
        // A fresh window for each source, so that nothing set by one preset can hide what the next
        // one fails to set.
        SharedState state;
        MainWindowRecord w = Loaded(state);
        // Choices by hand that the preset must override.
        ChooseCoordinateType(w, 1 - c.coordinateType);
        // Any ellipsoid but WGS 1984 ticks and locks the local side. The checks at the end of the
        // loop therefore also prove that a geographical preset releases it again.
        ChooseEllipsoid(w, 1);
        ChooseModelSource(w, c.source);
        SCOPED_TRACE(ModelSourceAt(c.source)->caption);
        EXPECT_EQ(w.Combo_Ellipsoid.position, kWgs1984Position);
        EXPECT_EQ(SelectedOption(w.Option_Coordinate_type), c.coordinateType);
        EXPECT_EQ(w.Combo_Interpolation.position, c.interpolation);
        EXPECT_EQ(SelectedOption(w.Option_Linear_Units), kLinearMetres);
        EXPECT_EQ(SelectedOption(w.Option_Angular_units), c.angular);
        for (int row : {0, 1}) {
            const auto& expected = row == 0 ? c.upper : c.lower;
            // Either the single spacing or the three sexagesimal boxes of the row are compared;
            // what the other boxes hold is left open.
            if (expected[1].empty()) {
                EXPECT_EQ(w.Text_Spacing[row].text, expected[0]);
            } else {
                EXPECT_EQ(w.Text_Grados[row].text, expected[0]);
                EXPECT_EQ(w.Text_Minutos[row].text, expected[1]);
                EXPECT_EQ(w.Text_segundos[row].text, expected[2]);
            }
        }
        EXPECT_EQ(w.Check_Point_code.ticked, c.code);
        EXPECT_EQ(w.Text_Code_filter.text, c.codeText);
        // La Reunion has -1 and expects neither option selected; the rows with 0 expect north.
        if (c.hemisphere != 2) {
            EXPECT_EQ(w.Option_HemisphereN.selected, c.hemisphere == 0);
            EXPECT_FALSE(w.Option_HemisphereS.selected);
        }
        EXPECT_EQ(w.Option_HemisphereN.enabled, c.hemisphereEnabled);
        EXPECT_EQ(w.Option_HemisphereS.enabled, c.hemisphereEnabled);
        EXPECT_EQ(w.Combo_Ellipsoid.enabled, c.listsEnabled);
        EXPECT_EQ(w.Combo_Interpolation.enabled, c.listsEnabled);
        // The code is locked even where the preset ticks it, so its filter text cannot be edited
        // under a national source.
        EXPECT_FALSE(w.Check_Point_code.enabled || w.Text_Code_filter.enabled);
        EXPECT_FALSE(w.Frame_Sexagesimal.enabled);
        for (const auto& o : w.Option_Coordinate_type) EXPECT_FALSE(o.enabled);
        for (const auto& o : w.Option_Angular_units) EXPECT_FALSE(o.enabled);
        for (const auto& o : w.Option_Linear_Units) EXPECT_FALSE(o.enabled);
        for (int row : {0, 1}) {
            EXPECT_FALSE(w.Text_Spacing[row].enabled || w.Text_Grados[row].enabled ||
                         w.Text_Minutos[row].enabled || w.Text_segundos[row].enabled);
        }
        // A ticked local side is a forced one, so the box is enabled exactly when it is not
        // ticked.
        EXPECT_EQ(w.Option_Local_Side.ticked, c.localSideTicked);
        EXPECT_EQ(w.Option_Local_Side.enabled, !c.localSideTicked);
    }
}

TEST(ApplyModelSource, SwitzerlandShowsGridLabels) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    // The preset changes the coordinate type from geographical to grid, so labels, units and the
    // ellipsoid frame have to follow although the user never touched that option.
    ChooseModelSource(w, kSwitzerland);
    EXPECT_EQ(w.Label_Coordinate_Type, (std::array<std::string, 2>{"E", "N"}));
    EXPECT_EQ(w.Label_Units, (std::array<std::string, 2>{"m", "m"}));
    EXPECT_FALSE(w.Frame_Sexagesimal.visible);
    EXPECT_FALSE(w.Frame_Ellipsoid.enabled);
}

TEST(ApplyModelSource, BackToTheWizardUnlocksButKeepsThePresetValues) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    ChooseModelSource(w, kLaReunion);
    // Going back lifts the locks but restores no defaults: the code filter, the sexagesimal boxes
    // and the empty hemisphere choice all stay as La Reunion set them.
    ChooseModelSource(w, kUseImportWizard);
    EXPECT_TRUE(w.Option_HemisphereN.enabled && w.Option_HemisphereS.enabled);
    EXPECT_FALSE(w.Option_HemisphereN.selected || w.Option_HemisphereS.selected);
    EXPECT_TRUE(w.Check_Point_code.ticked && w.Check_Point_code.enabled);
    EXPECT_EQ(w.Text_Code_filter.text, "9999.000");
    EXPECT_TRUE(w.Frame_Sexagesimal.visible && w.Frame_Sexagesimal.enabled);
    EXPECT_TRUE(w.Combo_Ellipsoid.enabled && w.Text_Grados[0].enabled);
}

TEST(ApplyModelSource, NetherlandsAfterGridReturnsToSexagesimalRows) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    // Choosing grid first matters: it changes the labels to E and N, so the preset has to bring
    // back both the Long and Lat labels and the sexagesimal boxes.
    ChooseCoordinateType(w, 1);
    ChooseModelSource(w, kNetherlands);
    EXPECT_EQ(SelectedOption(w.Option_Coordinate_type), 0);
    EXPECT_TRUE(w.Frame_Sexagesimal.visible);
    EXPECT_EQ(w.Label_Coordinate_Type, (std::array<std::string, 2>{"Long", "Lat"}));
}

TEST(MainWindowRules, KeepLabelsFramesAndLocalSideConsistent) {
    SharedState state;
    // One window goes through all the steps, so each check depends on the choices before it and
    // the steps cannot be reordered freely.
    MainWindowRecord w = Loaded(state);
    ChooseCoordinateType(w, 1);
    EXPECT_EQ(w.Label_Coordinate_Type, (std::array<std::string, 2>{"E", "N"}));
    EXPECT_EQ(w.Label_Units[0], "m");
    EXPECT_FALSE(w.Combo_Ellipsoid.enabled || w.Frame_Ellipsoid.enabled);
    EXPECT_TRUE(w.Frame_Linear_units.enabled && w.Option_Linear_Units[1].enabled);
    // Grid coordinates force the local side on: it is ticked and can no longer be changed.
    EXPECT_TRUE(w.Option_Local_Side.ticked && !w.Option_Local_Side.enabled);
    ChooseLinearUnits(w, kLinearUsFeet);
    EXPECT_EQ(w.Label_Units[1], "ft");
    // Returning to geographical coordinates with WGS 1984 still chosen removes the reason for the
    // forced tick, so the box is cleared and enabled.
    ChooseCoordinateType(w, 0);
    EXPECT_FALSE(w.Option_Local_Side.ticked);
    EXPECT_TRUE(w.Option_Local_Side.enabled);
    ChooseEllipsoid(w, 1);  // Airy
    // The second way to force the local side: geographical coordinates on another ellipsoid.
    EXPECT_TRUE(w.Option_Local_Side.ticked && !w.Option_Local_Side.enabled);
    ChooseEllipsoid(w, kWgs1984Position);
    EXPECT_FALSE(w.Option_Local_Side.ticked);
    ChooseAngularUnits(w, kAngularDecimalDegrees);
    EXPECT_EQ(w.Label_Units[0], "º dec");
    ChooseAngularUnits(w, kAngularSexagesimal);
    EXPECT_TRUE(w.Frame_Sexagesimal.visible);
    EXPECT_EQ(w.Label_Units[0], "º dec") << "unchanged under the sexagesimal boxes";
    // Leaving sexagesimal hides its boxes again, and the unit labels, untouched until now, are
    // brought up to date.
    ChooseAngularUnits(w, kAngularGons);
    EXPECT_FALSE(w.Frame_Sexagesimal.visible);
    EXPECT_EQ(w.Label_Units[0], "gon");
}

// Empty and blank text pass, so this test alone does not prove that a number was entered. A minus
// may stand before or after the digits, but marks without a digit fail, as do a plus, an exponent,
// an inner blank and a tab. The byte \xBA is negative where char is signed and must be refused
// like any letter.
TEST(IsNumericEntry, AcceptsDigitsAndMarksOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"12,5", true}, {"1.5", true}, {"-3", true},    {"1-", true},  {"  7  ", true},
        {"", true},     {"   ", true}, {"+", false},    {"-.", false}, {"1e5", false},
        {"1 5", false}, {"5m", false}, {"\xBA", false}, {"5\t", false}};
    for (auto [text, expected] : cases) EXPECT_EQ(IsNumericEntry(text), expected) << text;
}

TEST(CheckMainWindowFields, NamesTheFirstMissingEntry) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one changes
        // the freshly loaded window it is given.
        void (*fill)(MainWindowRecord&);
        // Null when the check is expected to pass, in which case no message may be shown.
        const char* message;
        // The control to return to and its row, 0 for the upper and 1 for the lower. The default
        // value means that nothing is missing.
        Focus focus;
    };
    const Case cases[] = {
        {"no file",
         [](MainWindowRecord&) {},
         "Select a file to read",
         {MainWindowControl::Command_Change_file, 0}},
        {"lower spacing empty",
         [](MainWindowRecord& w) {
             // The file is checked before the other entries, so each later case has to set one to
             // reach the check it is about.
             w.sChosenFile = "f";
             // Only the upper spacing is filled, which makes row 1 the first one missing.
             w.Text_Spacing[0].text = "1";
         },
         "Enter a value in the field ",
         {MainWindowControl::Text_Spacing, 1}},
        {"blank spacing is not empty",
         [](MainWindowRecord& w) {
             w.sChosenFile = "f";
             // A single blank counts as an entry here: the check looks for empty text and does not
             // trim.
             w.Text_Spacing = {TextBox{" "}, TextBox{" "}};
         },
         nullptr,
         {}},
        {"grid code empty",
         [](MainWindowRecord& w) {
             w.sChosenFile = "f";
             ChooseCoordinateType(w, 1);
             // Both spacings are filled so that the ticked but empty code filter is the first
             // thing missing.
             w.Text_Spacing = {TextBox{"1"}, TextBox{"2"}};
             w.Check_Point_code.ticked = true;
         },
         "Enter a value in the field ",
         {MainWindowControl::Text_Code_filter, 0}},
        {"lower minutes empty",
         [](MainWindowRecord& w) {
             w.sChosenFile = "f";
             ChooseAngularUnits(w, kAngularSexagesimal);
             w.Text_Grados = {TextBox{"0"}, TextBox{"0"}};
             // The upper row is complete and the lower degrees are filled, so the search gets as
             // far as the lower minutes.
             w.Text_Minutos = {TextBox{"5"}, TextBox{""}};
             w.Text_segundos = {TextBox{"0"}, TextBox{"0"}};
             w.Check_Point_code.ticked = true;  // not checked in this mode
         },
         "Enter a value in the field ",
         {MainWindowControl::Text_Minutos, 1}},
        {"sexagesimal complete, code empty",
         [](MainWindowRecord& w) {
             w.sChosenFile = "f";
             ChooseAngularUnits(w, kAngularSexagesimal);
             // Fills all six boxes at once: the upper row with 0 and the lower row with 1.
             w.Text_Grados = w.Text_Minutos = w.Text_segundos = {TextBox{"0"}, TextBox{"1"}};
             w.Check_Point_code.ticked = true;
         },
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        SharedState state;
        MainWindowRecord w = Loaded(state);
        c.fill(w);
        RecordingUi ui;
        EXPECT_EQ(CheckMainWindowFields(w, ui), c.focus) << c.what;
        if (c.message == nullptr) {
            EXPECT_TRUE(ui.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].title, "Warning");
            EXPECT_EQ(ui.messages[0].style, MessageStyle::Critical);
        }
    }
}

TEST(CaptureMainWindowSettings, ConvertsSpacingsToTheTableUnits) {
    struct Case {
        const char* what;
        void (*fill)(MainWindowRecord&);
        double x, y;
    };
    // Row 0 of the boxes gives the X spacing and row 1 the Y spacing. Expected angles are in
    // radians and expected grid lengths in metres, whatever unit was entered.
    const Case cases[] = {
        {"sexagesimal rows",
         [](MainWindowRecord& w) {
             ChooseAngularUnits(w, kAngularSexagesimal);
             w.Text_Grados = {TextBox{"0"}, TextBox{"0"}};
             // The packed form puts minutes in the first two decimals, so 5 minutes is 0.05 and 3
             // minutes is 0.03.
             w.Text_Minutos = {TextBox{"5"}, TextBox{"3"}};
             w.Text_segundos = {TextBox{"0"}, TextBox{"0"}};
         },
         PackedDmsToRadians(0.05), PackedDmsToRadians(0.03)},
        {"decimal degrees, either mark",
         [](MainWindowRecord& w) {
             ChooseAngularUnits(w, kAngularDecimalDegrees);
             // One entry uses a comma and the other a point; both must read as decimals.
             w.Text_Spacing = {TextBox{"0,5"}, TextBox{"0.25"}};
         },
         0.5 * 3.141592654 / 180, 0.25 * 3.141592654 / 180},
        {"gons",
         [](MainWindowRecord& w) {
             ChooseAngularUnits(w, kAngularGons);
             // 200 gons make half a turn, so 2 gons are 2 * pi / 200.
             w.Text_Spacing = {TextBox{"2"}, TextBox{"1"}};
         },
         2 * 3.141592654 / 200, 3.141592654 / 200},
        {"radians, 1- reads 1",
         [](MainWindowRecord& w) {
             // The window starts in radians, so the values pass unscaled; the trailing minus is
             // accepted but does not make the spacing negative.
             w.Text_Spacing = {TextBox{"1-"}, TextBox{"0.001"}};
         },
         1, 0.001},
        {"grid, US feet",
         [](MainWindowRecord& w) {
             ChooseCoordinateType(w, 1);
             ChooseLinearUnits(w, kLinearUsFeet);
             // 1000 feet times 0.3048 gives 304.8 metres, and 500 feet gives 152.4. The case for
             // international feet expects the same.
             w.Text_Spacing = {TextBox{"1000"}, TextBox{"500"}};
         },
         304.8, 152.4},
        {"grid, international feet",
         [](MainWindowRecord& w) {
             ChooseCoordinateType(w, 1);
             ChooseLinearUnits(w, kLinearInternationalFeet);
             w.Text_Spacing = {TextBox{"1000"}, TextBox{"500"}};
         },
         304.8, 152.4},
        {"grid, metres",
         [](MainWindowRecord& w) {
             ChooseCoordinateType(w, 1);
             w.Text_Spacing = {TextBox{"1000"}, TextBox{"500"}};
         },
         1000, 500},
    };
    for (const Case& c : cases) {
        SharedState state;
        MainWindowRecord w = Loaded(state);
        c.fill(w);
        CaptureMainWindowSettings(w, state);
        EXPECT_DOUBLE_EQ(state.dSpacingX, c.x) << c.what;
        EXPECT_DOUBLE_EQ(state.dSpacingY, c.y) << c.what;
    }
}

TEST(ReadButton, CapturesAndHandsOverToTheRightPage) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    // The preset supplies every entry the check asks for except the file, which is set next.
    ChooseModelSource(w, kNorway2010);
    w.sChosenFile = "/data/href.bin";
    w.Text_Code_filter.text = "99.999";
    RecordingUi ui;
    WindowSettings settings;
    // The default Focus reports that the checks passed and the values were captured.
    EXPECT_EQ(ReadButton(w, state, settings, ui), Focus{});
    EXPECT_EQ(state.sInputFile, "/data/href.bin");
    EXPECT_EQ(state.iCoordinateType, kGeographical);
    // The preset's 0 degrees, 1 minute and 12 seconds pack to 0.0112, and the 2 minutes and 24
    // seconds of the lower row to 0.0224.
    EXPECT_DOUBLE_EQ(state.dSpacingX, PackedDmsToRadians(0.0112));
    EXPECT_DOUBLE_EQ(state.dSpacingY, PackedDmsToRadians(0.0224));
    // Counted from 1, while the table counts from 0: WGS 1984 is tEllipsoids[23].
    EXPECT_EQ(state.iEllipsoid, 24);
    EXPECT_TRUE(state.bExcludeCode);
    EXPECT_EQ(state.sCodeFilter, "99.999");
    EXPECT_EQ(state.sInterpolation, "4 Points");
    EXPECT_EQ(settings.iModelSource, kNorway2010);
    EXPECT_EQ(settings.iAngularUnits, kAngularSexagesimal);
    EXPECT_EQ(ui.pages,
              (std::vector<std::string>{"show Form_Reader_3", "hide Form_Geoid_model_file"}));

    // The generic source goes to the welcome page; an unticked code box
    // captures no code even when it holds one; the second Read overwrites.
    ChooseModelSource(w, kUseImportWizard);
    ChooseCoordinateType(w, 1);
    ChooseAngularUnits(w, kAngularRadians);
    w.Check_Point_code.ticked = false;
    w.Text_Spacing = {TextBox{"10"}, TextBox{"20"}};
    // The list position is captured as its caption, "16 Points", and the spelling matters:
    // WriteCalculatorConfig turns exact captions into method numbers.
    w.Combo_Interpolation.position = 2;
    w.Option_HemisphereS.selected = true, w.Option_HemisphereN.selected = false;
    // Drops the pages of the first Read so that the last check sees only those of the second.
    ui.pages.clear();
    EXPECT_EQ(ReadButton(w, state, settings, ui), Focus{});
    EXPECT_EQ(state.iCoordinateType, kGrid);
    EXPECT_FALSE(state.bExcludeCode);
    // The filter box still holds 99.999 from the earlier preset; the empty capture shows that the
    // tick decides.
    EXPECT_EQ(state.sCodeFilter, "");
    EXPECT_EQ(state.dSpacingX, 10);
    EXPECT_EQ(state.sInterpolation, "16 Points");
    EXPECT_EQ(settings.iHemisphere, kHemisphereSouth);
    // Nobody ticked the local side here: choosing grid coordinates forced it on, and the capture
    // takes it from there.
    EXPECT_EQ(settings.iLocalSide, 1);
    EXPECT_EQ(ui.pages,
              (std::vector<std::string>{"show Form_Import_Wizard", "hide Form_Geoid_model_file"}));
}

TEST(ReadButton, StopsOnAFailedCheckWithoutCapturing) {
    SharedState state;
    MainWindowRecord w = Loaded(state);
    RecordingUi ui;
    WindowSettings settings;
    // A freshly loaded window has no file chosen, so the first check fails and names the button
    // that selects one.
    EXPECT_EQ(ReadButton(w, state, settings, ui).control, MainWindowControl::Command_Change_file);
    // Still the initial value: a failed check must return before anything is captured or any page
    // is switched.
    EXPECT_EQ(state.iCoordinateType, 0);
    EXPECT_TRUE(ui.pages.empty());
}

}  // namespace
}  // namespace brivane
