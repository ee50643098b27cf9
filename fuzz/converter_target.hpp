// The body every national converter's fuzz target shares: the input is the
// model file, read with the settings the main window captures for the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Reads `data` as a file of model source `modelSource` (a position of the
// model-source list) and checks the outcome: success without a message and
// with points, or failure with the one report the converters give, "Unable to
// compute the selected file" or "Unhandler Error in <converter>" with a cause
// of the converter's own (a sentence ending with "."; the standard library's
// texts, such as a failed range check or "Out of memory", are faults).
void FuzzConverter(int modelSource, const std::uint8_t* data, std::size_t size);

// The list position of the first model source whose file layout is `layout`;
// ends the program when there is none, as the target would fuzz nothing.
int ModelSourceOfLayout(std::string_view layout);

}  // namespace fuzz
