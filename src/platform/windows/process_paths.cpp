#include "process_paths.hpp"

#include <windows.h>

#include "path_separators.hpp"

namespace platform {

std::optional<std::string> RunningProgramFolder() {
    // The call cuts the path to the buffer without saying how long it is:
    // grow the buffer until the path fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD got = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) return std::nullopt;
        if (got < path.size()) {
            std::size_t nameStart = FileNameStart(std::string_view(path.data(), got));
            if (nameStart == 0) return std::nullopt;
            path.resize(nameStart - 1);
            return path;
        }
        if (path.size() >= 1u << 20) return std::nullopt;
        path.resize(path.size() * 2);
    }
}

std::optional<std::string> CurrentFolder() {
    DWORD needed = ::GetCurrentDirectoryA(0, nullptr);  // counts the terminating zero
    if (needed == 0) return std::nullopt;
    std::string folder(needed, '\0');
    DWORD got = ::GetCurrentDirectoryA(needed, folder.data());
    if (got == 0 || got >= needed) return std::nullopt;
    folder.resize(got);
    return folder;
}

}  // namespace platform
