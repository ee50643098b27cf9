// Assigning roles to the columns of the third wizard page's preview, through
// the right-click menus as the user would.
#pragma once

#include <vector>

#include "column_roles.hpp"
#include "import_options.hpp"

namespace brivane::cli {

// For each role in turn: opens the menu on its column and chooses the item
// whose role name matches. Throws OptionError for a column the preview does
// not have, a name the menu that opens does not offer, a role given twice, or
// a column that already has a role.
void ApplyRoleOptions(const std::vector<RoleOption>& roles, SharedState& state,
                      const WindowSettings& settings, PreviewGrid& grid, RoleMenus& menus);

}  // namespace brivane::cli
