// File operations the standard C library offers only in part everywhere:
// exclusive creation, and positions beyond 2 GiB (long is 32 bits on Windows).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

// Creates `path` for binary writing; fails when anything of that name exists.
std::FILE* CreateNewFile(const std::string& path);

// Moves to byte `position` from the start of the file.
bool SeekTo(std::FILE* file, std::uint64_t position);

// The length of the file in bytes; leaves the file at its start.
std::optional<std::uint64_t> LengthOf(std::FILE* file);

}  // namespace platform
