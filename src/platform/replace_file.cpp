/*
 * Writes a new file beside the target and renames it over the target only after both the write and
 * the close have succeeded.
 */
#include "replace_file.hpp"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "file_access.hpp"

namespace platform {

namespace {

// A temporary file of a fresh name beside `target` (never an existing one).
std::FILE* CreateTemporaryBeside(const std::string& target, std::string& name) {
    std::random_device entropy;
    // A null from CreateNewFile leads to another random name, up to sixteen times.
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = target + ".tmp" + std::to_string(entropy());
        if (std::FILE* file = CreateNewFile(name)) return file;
    }
    return nullptr;
}

}  // namespace

bool ReplaceFileContents(const std::string& target, std::string_view contents) {
    std::string temporary;
    std::FILE* file = CreateTemporaryBeside(target, temporary);
    if (file == nullptr) return false;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // fclose stands first so that it runs even after a short write; it also flushes the buffer, so
    // a full disk may show only here.
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, target, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace platform
