// The characters that separate the folders of a path, and the file name
// they leave at its end.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr std::string_view kPathSeparators = "/";
inline constexpr char kPathSeparator = '/';
#endif

// Position of the first character of the file name in `path` (after its last
// separator; 0 when it has none).
inline std::size_t FileNameStart(std::string_view path) {
    std::size_t separator = path.find_last_of(kPathSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace platform
