// Refusing an option whose control the user could not change on the window.
#pragma once

#include <string_view>

#include "main_window_record.hpp"

namespace brivane::cli {

// Throws OptionError when `usable` is false. A national source is named as
// the reason, since it fixed the control; under "Use Import Wizard" the
// window's own rule is (`rule`, such as "applies to grid coordinates only").
void RequireUsable(const MainWindowRecord& window, bool usable, std::string_view option,
                   std::string_view rule = {});

// Whether option `index` of a group can be selected: the button and its frame
// are enabled.
template <std::size_t N>
bool IsUsable(const std::array<OptionButton, N>& group, int index, const Frame& frame) {
    return group[index].enabled && frame.enabled;
}

}  // namespace brivane::cli
