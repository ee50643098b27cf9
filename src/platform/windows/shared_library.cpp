#include "shared_library.hpp"

#include <windows.h>

#include "wide_text.hpp"

namespace platform {

namespace {

// The system's words for error `code`, without the line end it appends.
std::string SystemMessage(DWORD code) {
    char* text = nullptr;
    DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    if (length > 0 && text != nullptr) {
        std::string words(text, length);
        words.erase(words.find_last_not_of(" \r\n.") + 1);
        if (!words.empty()) message += ": " + words;
    }
    ::LocalFree(text);
    return message;
}

}  // namespace

std::string SharedLibraryFileName(std::string_view name, int /*soversion*/) {
    // A DLL's name carries no interface number.
    return std::string(name) + ".dll";
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) ::FreeLibrary(static_cast<HMODULE>(handle_));
}

bool SharedLibrary::Open(const std::string& path, std::string& reason) {
    // No message box from the system for a damaged file; the libraries the
    // library itself needs are looked for in its own folder first.
    DWORD previousMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    HMODULE module =
        ::LoadLibraryExW(windows::WidePath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DWORD error = ::GetLastError();
    ::SetThreadErrorMode(previousMode, nullptr);
    handle_ = module;
    if (module != nullptr) return true;
    reason = SystemMessage(error);
    return false;
}

SharedLibrary::Function SharedLibrary::Find(const char* name) const {
    FARPROC address = ::GetProcAddress(static_cast<HMODULE>(handle_), name);
    return reinterpret_cast<Function>(address);
}

}  // namespace platform
