/*
 * Carries out each role option as a right-click would: check the column against the preview, open
 * the menu there, find the item by role name, then assign it. The options are handled in order and
 * work on the same state, menus and grid, so a later one is checked against the roles given before
 * it. A refused option throws and leaves the earlier assignments in place.
 */
#include "role_options.hpp"

#include <algorithm>
#include <string_view>

#include "caption_choice.hpp"
#include "option_error.hpp"

namespace brivane::cli {

namespace {

std::string Quoted(const RoleOption& role) {
    return "--role \"" + role.name + "=" + std::to_string(role.column) + "\"";
}

void RequirePreviewColumn(const RoleOption& role, const PreviewGrid& grid) {
    int columns = grid.Columns() - 1;  // column 0 holds the row numbers
    if (role.column >= 1 && role.column <= columns) return;
    // A grid without columns makes the count -1, which is reported as 0.
    throw OptionError(Quoted(role) + ": the preview has " + std::to_string(std::max(columns, 0)) +
                      " columns");
}

// The items of a menu, in menu order: the first four items belong to
// Menu_Coordinate, the others to Menu_Coordinate_Sexa.
std::vector<RoleMenuItem> ItemsOf(RoleMenu menu) {
    int first = menu == RoleMenu::Menu_Coordinate_Sexa
                    ? static_cast<int>(RoleMenuItem::MenuS_Longitude_Degrees)
                    : 0;
    int last = menu == RoleMenu::Menu_Coordinate_Sexa
                   ? kRoleMenuItemCount
                   : static_cast<int>(RoleMenuItem::Menu_code) + 1;
    std::vector<RoleMenuItem> items;
    for (int item = first; item < last; ++item) items.push_back(static_cast<RoleMenuItem>(item));
    return items;
}

// Names are compared exactly and depend on the coordinate type: kRoleX is "Longitude" for
// geographical coordinates and "Grid Easting" otherwise.
RoleMenuItem ItemNamed(const RoleOption& role, RoleMenu menu, const SharedState& state) {
    std::vector<std::string> names;
    for (RoleMenuItem item : ItemsOf(menu)) {
        names.push_back(RoleName(state, RoleOf(item)));
        if (names.back() == role.name) return item;
    }
    std::vector<std::string_view> offered(names.begin(), names.end());
    throw OptionError(Quoted(role) + ": the role is not one of " + QuotedList(offered));
}

void RequireFreeColumn(const RoleOption& role, const SharedState& state) {
    for (int other = 1; other <= kRoleCount; ++other) {
        if (state.iRoleColumn[other] == role.column) {
            throw OptionError(Quoted(role) + ": column " + std::to_string(role.column) +
                              " already has the role \"" + RoleName(state, other) + "\"");
        }
    }
}

void ApplyRole(const RoleOption& role, SharedState& state, const WindowSettings& settings,
               PreviewGrid& grid, RoleMenus& menus) {
    RequirePreviewColumn(role, grid);
    // Opening the menu also records the column as selected, which AssignRole relies on; the check
    // above keeps out column 0, for which no menu opens.
    RoleMenuItem item = ItemNamed(role, OpenRoleMenu(state, settings, role.column), state);
    // Choosing a checked item would take its role away again.
    if (menus.Checked(item)) throw OptionError("--role " + role.name + " is given twice");
    // AssignRole would silently drop the role the column already has.
    RequireFreeColumn(role, state);
    AssignRole(state, menus, grid, item);
}

}  // namespace

void ApplyRoleOptions(const std::vector<RoleOption>& roles, SharedState& state,
                      const WindowSettings& settings, PreviewGrid& grid, RoleMenus& menus) {
    for (const RoleOption& role : roles) ApplyRole(role, state, settings, grid, menus);
}

}  // namespace brivane::cli
