// Which field of a line holds which value: the roles the user assigns to the
// columns of the third page's preview with the right-click menus, and the
// check that the roles needed for reading are assigned.
#pragma once

#include <array>
#include <string>

#include "preview_grid.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

constexpr int kRoleX = 1;
constexpr int kRoleY = 2;
constexpr int kRoleSeparation = 3;
constexpr int kRoleCode = 4;
constexpr int kRoleLongitudeDegrees = 5;
constexpr int kRoleLongitudeMinutes = 6;
constexpr int kRoleLongitudeSeconds = 7;
constexpr int kRoleLatitudeDegrees = 8;
constexpr int kRoleLatitudeMinutes = 9;
constexpr int kRoleLatitudeSeconds = 10;

// The items of the two role menus, in menu order.
enum class RoleMenuItem {
    Menu_X,
    Menu_Y,
    Menu_Z,
    Menu_code,
    MenuS_Longitude_Degrees,
    MenuS_Longitude_Minutes,
    MenuS_Longitude_Seconds,
    MenuS_Latitude_Degrees,
    MenuS_Latitude_Minutes,
    MenuS_Latitude_Seconds,
    MenuS_Z,
    MenuS_code
};
constexpr int kRoleMenuItemCount = 12;

enum class RoleMenu { None, Menu_Coordinate, Menu_Coordinate_Sexa };

// The checked state of every menu item and the captions of the four items of
// Menu_Coordinate that follow the coordinate type.
struct RoleMenus {
    std::array<bool, kRoleMenuItemCount> checked{};
    std::array<std::string, 4> captions{"Grid Easting", "Grid Northing", "Separation", "Code"};

    bool& Checked(RoleMenuItem item) { return checked[static_cast<int>(item)]; }
};

// The role an item assigns.
int RoleOf(RoleMenuItem item);
// The fixed caption of an item of Menu_Coordinate_Sexa.
std::string SexagesimalCaption(RoleMenuItem item);

// The header text of a role ("Longitude" or "Grid Easting" for role 1, ...);
// empty for any other code.
std::string RoleName(const SharedState& state, int role);

// Entering the third page: no role assigned, no item checked, the captions of
// Menu_Coordinate from the coordinate type.
void ResetRoles(SharedState& state, RoleMenus& menus);

// A right click on preview column `column`: selects it and tells which menu
// opens (none on the row-number column).
RoleMenu OpenRoleMenu(SharedState& state, const WindowSettings& settings, int column);

// Choosing `item`: removes its role where it is when the item is checked,
// else assigns the role to the selected column, writing its name in bold into
// the column's header cell.
void AssignRole(SharedState& state, RoleMenus& menus, PreviewGrid& grid, RoleMenuItem item);

// Removes every role assigned to the selected column.
void UnassignSelectedColumn(SharedState& state, RoleMenus& menus);

// Empties the header cell of `column` if the grid has that column.
void ClearHeaderCell(PreviewGrid& grid, int column);

// True when the coordinate roles and the separation are assigned; otherwise
// warns about the first missing coordinate role and the separation.
bool CheckRolesAssigned(const SharedState& state, const WindowSettings& settings,
                        UserInterface& ui);

// "Assigning <role name> to a column", for the roles the check requires.
void WarnRoleNotAssigned(const SharedState& state, UserInterface& ui, int role);

}  // namespace brivane
