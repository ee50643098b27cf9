// The readers under test take a path: each input is written to a file of
// this process, replaced by every input and removed at exit. A target that
// writes a model has a second such file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes `size` bytes from `data` to the process's input file; returns its path.
const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size);

// The path of the process's model file (which the caller writes).
const std::string& ModelFilePath();

}  // namespace fuzz
