/*
 * Matches text from the command line against the fixed caption lists and words the refusal when
 * nothing matches. CaptionPosition gives a position counted from 0 and uses QuotedList to show the
 * permitted captions in its error.
 */
#include "caption_choice.hpp"

#include <algorithm>

#include "catalogues.hpp"
#include "option_error.hpp"

namespace brivane::cli {

std::string QuotedList(std::span<const std::string_view> captions) {
    std::string list;
    for (std::string_view caption : captions) {
        // An empty caption still adds its two quotes, so the list is empty only before the first
        // one.
        if (!list.empty()) list += ", ";
        list += '"' + std::string(caption) + '"';
    }
    return list;
}

int CaptionPosition(std::string_view option, std::string_view value,
                    std::span<const std::string_view> captions) {
    auto found = std::find(captions.begin(), captions.end(), value);
    if (found == captions.end()) {
        throw OptionError(std::string(option) + " \"" + std::string(value) +
                          "\" is not one of: " + QuotedList(captions));
    }
    return static_cast<int>(found - captions.begin());
}

std::vector<std::string_view> EllipsoidNames() {
    std::vector<std::string_view> names;
    for (const EllipsoidRecord& ellipsoid : kEllipsoids) names.push_back(ellipsoid.Name);
    return names;
}

}  // namespace brivane::cli
