/*
 * Checks how the columns of a preview grid are given roles such as Longitude or Separation, and
 * the warnings for roles left out. Opening the menu stores the clicked column in the shared state,
 * and the assignment that follows takes its column from there, so the two calls must come in that
 * order. Each assignment has to keep three things in step: the role's column in the state, the
 * check mark in the menus and the caption in the grid's header row. The final test runs the check
 * for missing roles on pages filled in this way.
 */
#include "column_roles.hpp"

#include <gtest/gtest.h>

#include "recording_ui.hpp"

namespace brivane {
namespace {

struct RolePage {
    SharedState state;
    WindowSettings settings;
    RoleMenus menus;
    PreviewGrid grid;
    RecordingUi ui;

    explicit RolePage(int coordinateType = kGeographical, int angular = kAngularDecimalDegrees) {
        // Set before ResetRoles, which writes the menu captions and takes the names of the two
        // coordinates from this type.
        state.iCoordinateType = coordinateType;
        settings.iAngularUnits = angular;
        grid.ClearStructure();
        // Leaves room for column 6, the highest a test assigns; column 0 holds the row numbers.
        grid.SetColumns(7);
        ResetRoles(state, menus);
    }
    // A right click on `column`, then a choice of `item`.
    void Choose(int column, RoleMenuItem item) {
        // A failed ASSERT leaves Choose before anything is assigned, but the calling test goes on.
        ASSERT_NE(OpenRoleMenu(state, settings, column), RoleMenu::None);
        AssignRole(state, menus, grid, item);
    }
    const std::string& Header(int column) { return grid.Cell(0, column); }
};

TEST(RoleName, FollowsTheCoordinateType) {
    SharedState state;
    state.iCoordinateType = kGeographical;
    EXPECT_EQ(RoleName(state, 1), "Longitude");
    EXPECT_EQ(RoleName(state, 2), "Latitude");
    state.iCoordinateType = kGrid;
    EXPECT_EQ(RoleName(state, 1), "Grid Easting");
    EXPECT_EQ(RoleName(state, 2), "Grid Northing");
    const char* fixed[] = {"Separation",   "Code",        "Long Degrees", "Long Minutes",
                           "Long Seconds", "Lat Degrees", "Lat Minutes",  "Lat Seconds"};
    // Roles 3 to 10 keep their names whatever the coordinate type; role 3 is fixed[0] and role 10
    // is fixed[7]. Numbers outside 1 to 10 give an empty name.
    for (int role = 3; role <= 10; ++role) EXPECT_EQ(RoleName(state, role), fixed[role - 3]);
    EXPECT_EQ(RoleName(state, 0), "");
    EXPECT_EQ(RoleName(state, 11), "");
}

TEST(ColumnRoles, EnteringThePageResetsRolesAndCaptions) {
    RolePage page(kGeographical);
    // Gives the reset a role and a check mark to clear.
    page.Choose(2, RoleMenuItem::Menu_X);
    ResetRoles(page.state, page.menus);
    for (int column : page.state.iRoleColumn) EXPECT_EQ(column, kNoColumn);
    for (bool checked : page.menus.checked) EXPECT_FALSE(checked);
    EXPECT_EQ(page.menus.captions,
              (std::array<std::string, 4>{"Longitude", "Latitude", "Separation", "Code"}));
}

TEST(ColumnRoles, TheMenuFollowsTheAngularUnitAndNeverOpensOnRowNumbers) {
    RolePage decimal(kGrid, kAngularRadians);
    EXPECT_EQ(OpenRoleMenu(decimal.state, decimal.settings, 0), RoleMenu::None);
    EXPECT_EQ(OpenRoleMenu(decimal.state, decimal.settings, -1), RoleMenu::None);
    EXPECT_EQ(OpenRoleMenu(decimal.state, decimal.settings, 3), RoleMenu::Menu_Coordinate);
    EXPECT_EQ(decimal.state.iSelectedColumn, 3);
    // Still grid coordinates: the angular unit alone switches the menu here.
    RolePage sexagesimal(kGrid, kAngularSexagesimal);
    EXPECT_EQ(OpenRoleMenu(sexagesimal.state, sexagesimal.settings, 1),
              RoleMenu::Menu_Coordinate_Sexa);
}

TEST(ColumnRoles, AssigningMarksTheItemAndWritesTheHeaderInBold) {
    RolePage page;
    page.Choose(3, RoleMenuItem::Menu_Z);
    EXPECT_TRUE(page.menus.Checked(RoleMenuItem::Menu_Z));
    EXPECT_EQ(page.state.iRoleColumn[kRoleSeparation], 3);
    EXPECT_EQ(page.Header(3), "Separation");
    EXPECT_TRUE(page.grid.boldHeader[3]);

    // Code on the same column replaces Separation there.
    page.Choose(3, RoleMenuItem::Menu_code);
    // A column holds one role at a time, so the new role must release the old one's column and
    // check mark as well as overwrite the header.
    EXPECT_FALSE(page.menus.Checked(RoleMenuItem::Menu_Z));
    EXPECT_EQ(page.state.iRoleColumn[kRoleSeparation], kNoColumn);
    EXPECT_EQ(page.state.iRoleColumn[kRoleCode], 3);
    EXPECT_EQ(page.Header(3), "Code");
}

TEST(ColumnRoles, AFurtherChoiceOfACheckedItemRemovesItsRoleWhereItIs) {
    RolePage page;
    page.Choose(2, RoleMenuItem::Menu_Y);
    // The role is not moved to column 5: the checked item is switched off, the header of column 2
    // is emptied and column 5 gets nothing.
    page.Choose(5, RoleMenuItem::Menu_Y);
    EXPECT_EQ(page.state.iRoleColumn[kRoleY], kNoColumn);
    EXPECT_FALSE(page.menus.Checked(RoleMenuItem::Menu_Y));
    EXPECT_EQ(page.Header(2), "");
    EXPECT_EQ(page.Header(5), "");
}

TEST(ColumnRoles, SharedItemsOfBothMenusShareTheirRole) {
    RolePage page(kGeographical, kAngularSexagesimal);
    page.Choose(4, RoleMenuItem::MenuS_code);
    page.Choose(4, RoleMenuItem::MenuS_Latitude_Degrees);
    EXPECT_FALSE(page.menus.Checked(RoleMenuItem::MenuS_code));
    EXPECT_EQ(page.state.iRoleColumn[kRoleCode], kNoColumn);
    EXPECT_EQ(page.Header(4), "Lat Degrees");
}

TEST(CheckRolesAssigned, WarnsAboutTheFirstMissingCoordinateAndTheSeparation) {
    struct Case {
        int coordinateType, angular;
        std::vector<RoleMenuItem> assigned;
        std::vector<std::string> warnings;
    };
    using I = RoleMenuItem;
    // Only the first missing coordinate is named: with just Separation assigned, Longitude is
    // reported and Latitude is not. A missing Separation is reported besides, so an empty page
    // gives two warnings. In the sexagesimal case degrees, minutes and seconds count as separate
    // roles, and the one gap is Lat Minutes.
    const Case cases[] = {
        {kGeographical, kAngularDecimalDegrees, {I::Menu_Z}, {"Assigning Longitude to a column"}},
        {kGrid, kAngularRadians, {I::Menu_Z}, {"Assigning Grid Easting to a column"}},
        {kGeographical,
         kAngularRadians,
         {},
         {"Assigning Longitude to a column", "Assigning Separation to a column"}},
        {kGrid, kAngularRadians, {I::Menu_X, I::Menu_Y, I::Menu_Z}, {}},
        {kGeographical,
         kAngularSexagesimal,
         {I::MenuS_Longitude_Degrees, I::MenuS_Longitude_Minutes, I::MenuS_Longitude_Seconds,
          I::MenuS_Latitude_Degrees, I::MenuS_Latitude_Seconds, I::MenuS_Z},
         {"Assigning Lat Minutes to a column"}},
    };
    for (const Case& c : cases) {
        RolePage page(c.coordinateType, c.angular);
        int column = 1;
        // Each item gets a column of its own, since a second role on the same column would remove
        // the first.
        for (RoleMenuItem item : c.assigned) page.Choose(column++, item);
        EXPECT_EQ(CheckRolesAssigned(page.state, page.settings, page.ui), c.warnings.empty());
        EXPECT_EQ(page.ui.Texts(), c.warnings);
        for (const auto& m : page.ui.messages) EXPECT_EQ(m.title, "Warning");
    }
}

}  // namespace
}  // namespace brivane
