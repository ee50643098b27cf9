// Typing a spacing into the main window: into the plain box of a row, or into
// the row's three sexagesimal boxes when those are the ones shown.
#pragma once

#include <string>
#include <string_view>

#include "main_window_record.hpp"

namespace brivane::cli {

// Enters `text` for `row` (kUpperRow or kLowerRow) as the user of `option`
// would type it: as it is into a plain box, or as D:M:S into the degree,
// minute and second boxes. Throws OptionError when the boxes are locked or a
// box would not let the focus go (not a number, too long for the box).
void EnterSpacing(MainWindowRecord& window, int row, std::string_view option,
                  const std::string& text);

}  // namespace brivane::cli
