/*
 * Keeps track of which preview column carries which role. SharedState holds a column for each
 * role, RoleMenus a check mark for each menu item, and the grid's header row the role's name;
 * AssignRole updates all three. OpenRoleMenu must come before it, because it records the column
 * that AssignRole works on. CheckRolesAssigned reports what is still missing.
 */
#include "column_roles.hpp"

namespace brivane {

namespace {

constexpr int kHeaderRow = 0;

// Item by item, the role each assigns.
constexpr int kItemRoles[kRoleMenuItemCount] = {kRoleX,
                                                kRoleY,
                                                kRoleSeparation,
                                                kRoleCode,
                                                kRoleLongitudeDegrees,
                                                kRoleLongitudeMinutes,
                                                kRoleLongitudeSeconds,
                                                kRoleLatitudeDegrees,
                                                kRoleLatitudeMinutes,
                                                kRoleLatitudeSeconds,
                                                kRoleSeparation,
                                                kRoleCode};

}  // namespace

// Two items can give the same role: separation and code have an item in each menu.
int RoleOf(RoleMenuItem item) {
    return kItemRoles[static_cast<int>(item)];
}

std::string SexagesimalCaption(RoleMenuItem item) {
    static const char* const kCaptions[] = {
        "Longitude Degrees", "Longitude Minutes", "Longitude Seconds", "Latitude Degrees",
        "Latitude Minutes",  "Latitude Seconds",  "Separation",        "Code"};
    // Counts from the first sexagesimal item, so kCaptions must follow the order of the menu
    // items; an item of the plain menu gives a negative index and an empty string.
    int index = static_cast<int>(item) - static_cast<int>(RoleMenuItem::MenuS_Longitude_Degrees);
    return index >= 0 ? kCaptions[index] : std::string();
}

// These names go into the header and are matched by --role, so a sexagesimal column is asked for
// as "Long Degrees", not by its menu caption "Longitude Degrees". An unknown role gives an empty
// string.
std::string RoleName(const SharedState& state, int role) {
    bool geographical = state.iCoordinateType == kGeographical;
    switch (role) {
        case kRoleX: return geographical ? "Longitude" : "Grid Easting";
        case kRoleY: return geographical ? "Latitude" : "Grid Northing";
        case kRoleSeparation: return "Separation";
        case kRoleCode: return "Code";
        case kRoleLongitudeDegrees: return "Long Degrees";
        case kRoleLongitudeMinutes: return "Long Minutes";
        case kRoleLongitudeSeconds: return "Long Seconds";
        case kRoleLatitudeDegrees: return "Lat Degrees";
        case kRoleLatitudeMinutes: return "Lat Minutes";
        case kRoleLatitudeSeconds: return "Lat Seconds";
        default: return {};
    }
}

// The captions for kRoleX and kRoleY depend on the coordinate type, which therefore has to be set
// before this runs. The preview's header cells are left alone.
void ResetRoles(SharedState& state, RoleMenus& menus) {
    state.iRoleColumn.fill(kNoColumn);
    menus.checked.fill(false);
    for (int role = kRoleX; role <= kRoleCode; ++role)
        menus.captions[role - 1] = RoleName(state, role);
}

RoleMenu OpenRoleMenu(SharedState& state, const WindowSettings& settings, int column) {
    // The earlier selection stays as it was when no menu opens.
    if (column <= 0) return RoleMenu::None;
    state.iSelectedColumn = column;
    return settings.iAngularUnits == kAngularSexagesimal ? RoleMenu::Menu_Coordinate_Sexa
                                                         : RoleMenu::Menu_Coordinate;
}

void AssignRole(SharedState& state, RoleMenus& menus, PreviewGrid& grid, RoleMenuItem item) {
    int role = RoleOf(item);
    // A checked item is switched off whichever column is selected: with kRoleX on column 2,
    // choosing its item on column 5 frees column 2 and gives column 5 nothing.
    if (menus.Checked(item)) {
        ClearHeaderCell(grid, state.iRoleColumn[role]);
        menus.Checked(item) = false;
        state.iRoleColumn[role] = kNoColumn;
        return;
    }
    // Has to run before the new role is recorded, or it would remove that one too.
    UnassignSelectedColumn(state, menus);
    // The Code role may still be recorded for a column although its item was
    // unchecked by the other menu's item; its old header goes.
    if (item == RoleMenuItem::Menu_code && state.iRoleColumn[kRoleCode] != kNoColumn) {
        ClearHeaderCell(grid, state.iRoleColumn[kRoleCode]);
    }
    menus.Checked(item) = true;
    int column = state.iSelectedColumn;
    // A column outside the grid gets no header, but its role is still recorded below.
    if (column < grid.Columns()) {
        grid.Cell(kHeaderRow, column) = RoleName(state, role);
        grid.boldHeader[column] = true;
    }
    state.iRoleColumn[role] = column;
}

void UnassignSelectedColumn(SharedState& state, RoleMenus& menus) {
    // The check marks go first, because finding them needs the columns that the second loop
    // clears.
    for (int item = 0; item < kRoleMenuItemCount; ++item) {
        int role = kItemRoles[item];
        if (state.iRoleColumn[role] == state.iSelectedColumn) menus.checked[item] = false;
    }
    for (int role = 1; role <= kRoleCount; ++role) {
        if (state.iRoleColumn[role] == state.iSelectedColumn) state.iRoleColumn[role] = kNoColumn;
    }
}

void ClearHeaderCell(PreviewGrid& grid, int column) {
    if (column != kNoColumn && column >= 0 && column < grid.Columns()) {
        grid.Cell(kHeaderRow, column).clear();
    }
}

bool CheckRolesAssigned(const SharedState& state, const WindowSettings& settings,
                        UserInterface& ui) {
    bool result = true;
    int first = kRoleX, last = kRoleY;
    if (settings.iAngularUnits == kAngularSexagesimal) {
        first = kRoleLongitudeDegrees, last = kRoleLatitudeSeconds;
    }
    // Stops at the first missing coordinate role, so with nothing assigned the user gets two
    // messages: one for that role and one for separation. The code role is optional and not
    // checked.
    for (int role = first; role <= last; ++role) {
        if (state.iRoleColumn[role] == kNoColumn) {
            WarnRoleNotAssigned(state, ui, role);
            result = false;
            break;
        }
    }
    if (state.iRoleColumn[kRoleSeparation] == kNoColumn) {
        WarnRoleNotAssigned(state, ui, kRoleSeparation);
        result = false;
    }
    return result;
}

void WarnRoleNotAssigned(const SharedState& state, UserInterface& ui, int role) {
    if (role < kRoleX || role > kRoleLatitudeSeconds || role == kRoleCode) return;
    ui.ShowMessage(MessageStyle::Critical, "Warning",
                   "Assigning " + RoleName(state, role) + " to a column", MessageButtons::Ok);
}

}  // namespace brivane
