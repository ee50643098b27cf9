/*
 * Builds a file under a temporary name and renames it onto the target as the last step. Open
 * creates the temporary, the caller writes through File(), and Commit finishes it; Discard, which
 * the destructor also calls, drops an unfinished one. A non-empty temporary_ marks a file still to
 * be removed.
 */
#include "atomic_file.hpp"

#include <cstdio>
#include <random>
#include <utility>

#include "path_separators.hpp"

namespace platform {

std::string TemporaryNameBeside(const std::string& target, std::random_device& entropy) {
    // Holds 13 characters and the NUL: a draw of 0x2a for "out/model" gives "out/~0000002a.tmp".
    char name[16];
    std::snprintf(name, sizeof name, "~%08x.tmp", static_cast<unsigned>(entropy()));
    return target.substr(0, FileNameStart(target)) + name;
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open(const std::string& target, FileMode mode) {
    Discard();
    std::random_device entropy;
    // A name already taken makes the creation fail, so another is drawn; the limit ends the loop
    // where no file can be created.
    for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
        std::string name = TemporaryNameBeside(target, entropy);
        file_ = CreateNewFile(name, mode);
        // Kept only on success, so Discard cannot remove a file that another program made.
        if (file_ != nullptr) temporary_ = std::move(name);
    }
    target_ = target;
    return file_ != nullptr;
}

bool AtomicFile::Commit() {
    if (file_ == nullptr) return false;
    // Flushed before the rename: after a power loss the name holds either
    // the older file or the whole new one, never an empty one.
    bool written = std::ferror(file_) == 0 && FlushToDisk(file_);
    // fclose stands first so that it runs even after a failed flush.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (written && RenameReplacing(temporary_, target_)) {
        // The name is free again after the rename; Discard must not remove whatever takes it next.
        temporary_.clear();
        return true;
    }
    Discard();
    return false;
}

void AtomicFile::Discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) RemoveFile(temporary_);
    temporary_.clear();
}

namespace {

// Copies the regular file `path` to the new file `name`; nothing is left
// under `name` when that fails.
bool CopyToNewFile(const std::string& path, const std::string& name) {
    std::FILE* from = OpenRegularFile(path);
    if (from == nullptr) return false;
    std::FILE* to = CreateNewFile(name);
    bool copied = to != nullptr;
    char buffer[1 << 16];
    while (copied) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, from);
        copied = std::fwrite(buffer, 1, read, to) == read;
        // A short read means the end or an error, which ferror tells apart below. A file of 150000
        // bytes comes as 65536, 65536 and 18928.
        if (read < sizeof buffer) break;
    }
    copied = copied && std::ferror(from) == 0;
    std::fclose(from);
    // Returns without removing `name`, which may be a file that was there before.
    if (to == nullptr) return false;
    copied = std::fclose(to) == 0 && copied;
    if (!copied) RemoveFile(name);
    return copied;
}

}  // namespace

bool SecondNameOrCopy(const std::string& path, const std::string& name) {
    return MakeSecondName(path, name) || CopyToNewFile(path, name);
}

bool WriteFileAtomically(const std::string& target, std::span<const std::uint8_t> bytes) {
    AtomicFile file;
    if (!file.Open(target, FileMode::Binary)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.File()) != bytes.size()) return false;
    return file.Commit();
}

}  // namespace platform
