#include "atomic_file.hpp"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "file_access.hpp"

namespace cardelle {

namespace {

// Creates a temporary file of a fresh name next to `target` (never an
// existing one), returning it and its name.
std::FILE* CreateTemporary(const std::string& target, std::string& name) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = target + ".tmp" + std::to_string(entropy());
        if (std::FILE* file = platform::CreateNewFile(name)) return file;
    }
    return nullptr;
}

bool WriteAll(std::FILE* file, std::span<const std::uint8_t> bytes) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool WriteFileAtomically(const std::string& target, std::span<const std::uint8_t> bytes) {
    std::string temporary;
    std::FILE* file = CreateTemporary(target, temporary);
    if (file == nullptr) return false;
    std::error_code error;
    if (WriteAll(file, bytes)) {
        std::filesystem::rename(temporary, target, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace cardelle
