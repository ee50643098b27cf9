// Writing a file so that it appears under its name only when complete.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cardelle {

// Writes `bytes` into a new temporary file in the folder of `target`, then
// puts it in place of `target`. On failure the temporary file is removed and
// `target` is left as it was.
bool WriteFileAtomically(const std::string& target, std::span<const std::uint8_t> bytes);

}  // namespace cardelle
