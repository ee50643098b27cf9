/*
 * Checks the options that answer the pages of the import wizard: how lines are split, where the
 * data start and which column has which role. The choices of the first page go straight into the
 * shared state, whereas roles can be assigned only once a preview has been filled, because its
 * columns and the current units decide what is possible. The fixture therefore opens a small file
 * as the third page would show it, and its tests then assign roles through the menus. RefusalOf
 * gives an empty text when nothing was refused, which is how acceptance is checked.
 */
#include "wizard_options.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "caption_choice.hpp"
#include "catalogues.hpp"
#include "preview.hpp"
#include "refusal.hpp"
#include "role_options.hpp"
#include "source_table.hpp"
#include "temp_folder.hpp"
#include "terminal_ui.hpp"

namespace brivane::cli {
namespace {

TEST(DelimiterOf, GivesWhatTheWizardSplitsBy) {
    // Captions become the character they name, and another single character stands for itself, so
    // "4" is a delimiter and not a column width. Lists of widths are passed on unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Tab", "\t"}, {"Semi-colon", ";"}, {"Comma", ","},     {"Space", " "},
        {"|", "|"},    {"4", "4"},          {"4,3,2", "4,3,2"}, {"04,3", "04,3"}};
    for (auto [value, delimiter] : cases) EXPECT_EQ(DelimiterOf(value), delimiter) << value;
}

TEST(DelimiterOf, RefusesWhatTheWizardDoesNotOffer) {
    // The expected text takes its captions from the table of the wizard, so it follows changes
    // made there.
    const std::string offered =
        "\" is not one of " +
        QuotedList(std::span(kDelimiterCaptions).first<kFixedDelimiterCount>()) +
        ", one other character, or column widths such as 4,3,2";
    // An empty value, a caption in the wrong case, two characters, and widths that are not
    // separated by commas.
    for (const char* value : {"", "tab", "::", "4;3"}) {
        EXPECT_EQ(RefusalOf([&] { DelimiterOf(value); }),
                  "--delimiter \"" + std::string(value) + offered);
    }
    // Widths need at least four characters here: "4,3" has three and is refused with advice of its
    // own, while "04,3" passes in the test above.
    EXPECT_EQ(RefusalOf([] { DelimiterOf("4,3"); }),
              "--delimiter \"4,3\" is too short to be read as column widths; write a width "
              "with a leading zero, such as 04,3");
}

TEST(ApplyWizardSettings, SetsTheFirstPagesChoices) {
    SharedState state;
    ApplyWizardSettings(ParseOptions({}), state);
    EXPECT_EQ(state.sDelimiter, "\t");
    EXPECT_TRUE(state.iConsecutiveAsOne);
    EXPECT_EQ(state.iStartLine, 1);
    ApplyWizardSettings(ParseOptions({"--delimiter", "Comma", "--separate-consecutive",
                                      "--start-line", std::to_string(kLastPreviewLine)}),
                        state);
    EXPECT_EQ(state.sDelimiter, ",");
    EXPECT_FALSE(state.iConsecutiveAsOne);
    EXPECT_EQ(state.iStartLine, kLastPreviewLine);
    // The lines just outside both ends, 0 and 51; the last one allowed, 50, was accepted above.
    for (int line : {0, kLastPreviewLine + 1}) {
        EXPECT_EQ(
            RefusalOf([&] {
                ApplyWizardSettings(ParseOptions({"--start-line", std::to_string(line)}), state);
            }),
            "--start-line " + std::to_string(line) + " is not a line from 1 to 50");
    }
}

TEST(RefuseWizardOptions, RefusesThemForANationalSourceOnly) {
    // The option's name must come first in each list, because the expected message is built from
    // arguments[0].
    const std::vector<std::string> wizardOptions[] = {{"--delimiter", "Comma"},
                                                      {"--separate-consecutive"},
                                                      {"--start-line", "2"},
                                                      {"--role", "Code=1"}};
    for (const std::vector<std::string>& arguments : wizardOptions) {
        ImportOptions options = ParseOptions(arguments);
        EXPECT_EQ(RefusalOf([&] { RefuseWizardOptions(options, kUseImportWizard); }), "");
        EXPECT_EQ(RefusalOf([&] { RefuseWizardOptions(options, kItaly); }),
                  arguments[0] + " applies to the source \"Use Import Wizard\" only");
    }
}

// The third wizard page after "Read": the preview of a four-column file
// (code;longitude;latitude;separation) and no role assigned.
class RolePage : public ::testing::Test {
  protected:
    // Has to run before Assign: it sets the coordinate type, delimiter and start line, then fills
    // the grid from them, and clears the roles last. The angular units decide which role menu the
    // test will meet.
    void Open(int angularUnits) {
        folder.Write("m.txt", "P1;4.90;52.40;42.942\nP2;5.00;52.40;43.120\n");
        state.iCoordinateType = kGeographical;
        state.sDelimiter = ";";
        state.iStartLine = 1;
        settings.iAngularUnits = angularUnits;
        RefreshPreview(state, ui, folder.File("m.txt"), Page::Form_Reader_3, grid);
        ResetRoles(state, menus);
    }
    // Returns the refusal, or an empty text on success. Roles given by an earlier call stay in
    // place, since nothing is reset here.
    std::string Assign(const std::vector<std::string>& roleArguments) {
        return RefusalOf([&] {
            ApplyRoleOptions(ParseOptions(roleArguments).roles, state, settings, grid, menus);
        });
    }

    testing_support::TempFolder folder;
    // The streams must be declared before ui, which is initialised from them; members are
    // initialised in the order of their declaration.
    std::ostringstream out, err;
    TerminalUi ui{out, err, false};
    SharedState state;
    WindowSettings settings;
    PreviewGrid grid;
    RoleMenus menus;
};

TEST_F(RolePage, AssignsRolesThroughTheMenuThatOpens) {
    Open(kAngularDecimalDegrees);
    // The roles are given from the last column to the first, so the result cannot depend on naming
    // them in column order.
    EXPECT_EQ(Assign({"--role", "Separation=4", "--role", "Latitude=3", "--role", "Longitude=2",
                      "--role", "Code=1"}),
              "");
    EXPECT_EQ(state.iRoleColumn[kRoleX], 2);
    EXPECT_EQ(state.iRoleColumn[kRoleY], 3);
    EXPECT_EQ(state.iRoleColumn[kRoleSeparation], 4);
    EXPECT_EQ(state.iRoleColumn[kRoleCode], 1);
    // Row 0 of the grid carries the headings, and columns count from 1 as in the option, so
    // Longitude=2 shows up in cell (0, 2).
    EXPECT_EQ(grid.Cell(0, 2), "Longitude");
    EXPECT_TRUE(menus.Checked(RoleMenuItem::Menu_Z));
    EXPECT_TRUE(CheckRolesAssigned(state, settings, ui));
}

TEST_F(RolePage, OffersTheSexagesimalMenuForSexagesimalDegrees) {
    Open(kAngularSexagesimal);
    EXPECT_EQ(Assign({"--role", "Long Degrees=2", "--role", "Separation=4"}), "");
    EXPECT_EQ(state.iRoleColumn[kRoleLongitudeDegrees], 2);
    EXPECT_TRUE(menus.Checked(RoleMenuItem::MenuS_Z));
    // "Longitude" belongs to the menu for decimal degrees; the refusal lists the eight roles
    // offered for sexagesimal ones.
    EXPECT_EQ(Assign({"--role", "Longitude=3"}),
              "--role \"Longitude=3\": the role is not one of \"Long Degrees\", \"Long Minutes\", "
              "\"Long Seconds\", \"Lat Degrees\", \"Lat Minutes\", \"Lat Seconds\", "
              "\"Separation\", \"Code\"");
}

TEST_F(RolePage, RefusesWhatTheMenusCannotDo) {
    Open(kAngularDecimalDegrees);
    // Columns 0 and 5 lie just outside the four that exist. A role may be given once, even if the
    // second column is free, and a column can hold one role.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--role", "Code=0"}, "--role \"Code=0\": the preview has 4 columns"},
        {{"--role", "Code=5"}, "--role \"Code=5\": the preview has 4 columns"},
        {{"--role", "Grid Easting=2"},
         "--role \"Grid Easting=2\": the role is not one of \"Longitude\", \"Latitude\", "
         "\"Separation\", \"Code\""},
        {{"--role", "Code=1", "--role", "Code=2"}, "--role Code is given twice"},
        {{"--role", "Latitude=3", "--role", "Separation=3"},
         "--role \"Separation=3\": column 3 already has the role \"Latitude\""},
    };
    for (const auto& [arguments, message] : cases) {
        // Without this, a role assigned before an earlier refusal, such as Latitude=3, could cause
        // a different message in the next case.
        ResetRoles(state, menus);
        EXPECT_EQ(Assign(arguments), message);
    }
}

}  // namespace
}  // namespace brivane::cli
