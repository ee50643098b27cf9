// File operations the standard C library offers only in part everywhere:
// exclusive creation, opening regular files only, flushing to the disk,
// replacing a file by renaming, and positions beyond 2 GiB (long is 32 bits
// on Windows). Paths are UTF-8; on Windows, a name that is not valid UTF-8 is
// taken in the system's ANSI code page, as files written before were.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

enum class FileMode { Binary, Text };

// Creates `path` for writing; fails when anything of that name exists (a
// link too, dangling or not). Text mode writes the system's line ends.
std::FILE* CreateNewFile(const std::string& path, FileMode mode = FileMode::Binary);

// Opens `path` for binary reading if it is a regular file; a folder, a pipe
// or a device is refused without waiting for it.
std::FILE* OpenRegularFile(const std::string& path);

// Hands what the C library holds of `file` to the system and waits until the
// system has it on the disk. False when either fails: a full disk shows here
// on file systems that allot their blocks only then.
bool FlushToDisk(std::FILE* file);

// Hands what the C library holds of `file` to the system and asks it to start
// writing that to the disk, without waiting: FlushToDisk at the end of a
// large file then waits for little. Only a hint, where the system takes one;
// a failed write shows in the file's error indicator.
void StartWritingToDisk(std::FILE* file);

// The same for a closed file another library wrote, by its path.
bool FlushToDisk(const std::string& path);

// Puts the file `from` in place of `to`, replacing a file of that name; a
// link of that name is replaced, never written through. On Windows a
// read-only target is replaced too, and one that another program holds open
// is tried again for a moment. The rename reaches the disk before this
// returns (the folder is flushed where the system needs it).
bool RenameReplacing(const std::string& from, const std::string& to);

// True when both paths name one existing file (the same device and file
// number), through links and other names too.
bool SameFile(const std::string& first, const std::string& second);

// Makes `name` a second name (a hard link) of the file `path`; false when the
// file system has none, or `name` exists.
bool MakeSecondName(const std::string& path, const std::string& name);

// Removes the file `path`; false when it is not there or cannot go.
bool RemoveFile(const std::string& path);

// Makes a write beyond the process's file-size limit fail as a full disk
// does, instead of ending the process.
void FailWritesBeyondSizeLimit();

// The same for as long as one lives, for a library that cannot choose for its
// calling program: the program's own choice comes back when the last one of
// all threads ends.
class SizeLimitWritesFail {
  public:
    SizeLimitWritesFail();
    ~SizeLimitWritesFail();
    SizeLimitWritesFail(const SizeLimitWritesFail&) = delete;
    SizeLimitWritesFail& operator=(const SizeLimitWritesFail&) = delete;
};

// Moves to byte `position` from the start of the file.
bool SeekTo(std::FILE* file, std::uint64_t position);

// The length of the file in bytes; leaves the file at its start.
std::optional<std::uint64_t> LengthOf(std::FILE* file);

}  // namespace platform
