// File operations the standard C library offers only in part everywhere:
// exclusive creation, opening regular files only, replacing a file by
// renaming, and positions beyond 2 GiB (long is 32 bits on Windows).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

enum class FileMode { Binary, Text };

// Creates `path` for writing; fails when anything of that name exists. Text
// mode writes the system's line ends.
std::FILE* CreateNewFile(const std::string& path, FileMode mode = FileMode::Binary);

// Opens `path` for binary reading if it is a regular file; a folder, a pipe
// or a device is refused without waiting for it.
std::FILE* OpenRegularFile(const std::string& path);

// Puts the file `from` in place of `to`, replacing a file of that name.
bool RenameReplacing(const std::string& from, const std::string& to);

// Makes a write beyond the process's file-size limit fail as a full disk
// does, instead of ending the process.
void FailWritesBeyondSizeLimit();

// Moves to byte `position` from the start of the file.
bool SeekTo(std::FILE* file, std::uint64_t position);

// The length of the file in bytes; leaves the file at its start.
std::optional<std::uint64_t> LengthOf(std::FILE* file);

}  // namespace platform
