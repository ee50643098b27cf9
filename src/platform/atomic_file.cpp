#include "atomic_file.hpp"

#include <cstdio>
#include <random>
#include <utility>

#include "path_separators.hpp"

namespace platform {

namespace {

// A fresh name in the folder of `target`, short whatever the target's name,
// so that any name the file system takes for the target works.
std::string TemporaryName(const std::string& target, std::random_device& entropy) {
    char name[16];
    std::snprintf(name, sizeof name, "~%08x.tmp", static_cast<unsigned>(entropy()));
    return target.substr(0, FileNameStart(target)) + name;
}

}  // namespace

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open(const std::string& target, FileMode mode) {
    Discard();
    std::random_device entropy;
    for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
        std::string name = TemporaryName(target, entropy);
        file_ = CreateNewFile(name, mode);
        if (file_ != nullptr) temporary_ = std::move(name);
    }
    target_ = target;
    return file_ != nullptr;
}

bool AtomicFile::Commit() {
    if (file_ == nullptr) return false;
    bool written = std::ferror(file_) == 0;
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (written && RenameReplacing(temporary_, target_)) {
        temporary_.clear();
        return true;
    }
    Discard();
    return false;
}

void AtomicFile::Discard() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool WriteFileAtomically(const std::string& target, std::span<const std::uint8_t> bytes) {
    AtomicFile file;
    if (!file.Open(target, FileMode::Binary)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.File()) != bytes.size()) return false;
    return file.Commit();
}

}  // namespace platform
