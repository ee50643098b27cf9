// A file that appears under its name only when it is complete: written under
// a short temporary name in the target's folder, flushed to the disk, then
// renamed onto the target. Every file the programs write goes this way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>

#include "file_access.hpp"

namespace platform {

class AtomicFile {
  public:
    AtomicFile() = default;
    // Removes the temporary file unless it was put in place.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file for `target`; false when it cannot be made.
    bool Open(const std::string& target, FileMode mode);
    // The temporary file, for writing, while open.
    std::FILE* File() const { return file_; }
    // Asks the system to start writing what was written so far to the disk,
    // so that Commit waits for little of a large file.
    void StartWritingToDisk() const { platform::StartWritingToDisk(file_); }
    // Closes the temporary file and puts it in place of the target. False when
    // a write, the close or the rename failed; the temporary is then removed
    // and the target is left as it was.
    bool Commit();

  private:
    void Discard();

    std::FILE* file_ = nullptr;
    std::string temporary_, target_;
};

// A fresh name in the folder of `target` ("~", eight hex digits, ".tmp"),
// short whatever the target's name, so that any name the file system takes
// for the target works. Not yet taken when made: create it exclusively.
std::string TemporaryNameBeside(const std::string& target, std::random_device& entropy);

// Makes `name` a second name of the file `path` where the file system has
// them, else a copy of it; false when neither can be made.
bool SecondNameOrCopy(const std::string& path, const std::string& name);

// Writes `bytes` to `target` through an AtomicFile.
bool WriteFileAtomically(const std::string& target, std::span<const std::uint8_t> bytes);

}  // namespace platform
