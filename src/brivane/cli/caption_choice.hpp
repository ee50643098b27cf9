// Choosing an entry of one of the window's fixed lists by its caption.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues.hpp"

namespace brivane::cli {

// The captions quoted and separated by commas: "A", "B", "C".
std::string QuotedList(std::span<const std::string_view> captions);

// The position of `value` among `captions` (exact, case-sensitive); throws
// OptionError naming `option` and listing the captions otherwise.
int CaptionPosition(std::string_view option, std::string_view value,
                    std::span<const std::string_view> captions);

// The names of the ellipsoid list, in list order.
std::vector<std::string_view> EllipsoidNames();

}  // namespace brivane::cli
