/*
 * Converts text between UTF-8 and UTF-16 with the Win32 calls, each conversion run twice: once
 * without a buffer for the length, once to fill a string of that length.
 */
#include "wide_text.hpp"

#include <windows.h>

namespace platform::windows {

namespace {

std::wstring Widened(UINT codePage, DWORD flags, std::string_view text) {
    const int size = static_cast<int>(text.size());
    int length = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    // A length of 0 means the call failed, for instance on a byte that is not UTF-8 under
    // MB_ERR_INVALID_CHARS; the empty result is what tells WidePath to try the ANSI code page.
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring WidePath(std::string_view path) {
    if (path.empty()) return {};
    std::wstring wide = Widened(CP_UTF8, MB_ERR_INVALID_CHARS, path);
    return wide.empty() ? Widened(CP_ACP, 0, path) : wide;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace platform::windows
