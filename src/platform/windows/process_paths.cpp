#include "process_paths.hpp"

#include <windows.h>

#include "path_separators.hpp"
#include "wide_text.hpp"

namespace platform {

std::optional<std::string> RunningProgramFolder() {
    // The call cuts the path to the buffer without saying how long it is:
    // grow the buffer until the path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD got = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) return std::nullopt;
        if (got < path.size()) {
            std::string program = windows::Utf8(std::wstring_view(path.data(), got));
            std::size_t nameStart = FileNameStart(program);
            if (nameStart == 0) return std::nullopt;
            program.resize(nameStart - 1);
            return program;
        }
        if (path.size() >= 1u << 20) return std::nullopt;
        path.resize(path.size() * 2);
    }
}

std::optional<std::string> CurrentFolder() {
    DWORD needed = ::GetCurrentDirectoryW(0, nullptr);  // counts the terminating zero
    if (needed == 0) return std::nullopt;
    std::wstring folder(needed, L'\0');
    DWORD got = ::GetCurrentDirectoryW(needed, folder.data());
    if (got == 0 || got >= needed) return std::nullopt;
    folder.resize(got);
    return windows::Utf8(folder);
}

}  // namespace platform
