/*
 * Joins paths with the system's separator and finds the program's folder, asking the system first
 * and the given program path second.
 */
#include "paths.hpp"

#include <optional>

#include "path_separators.hpp"
#include "process_paths.hpp"

namespace platform {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += kPathSeparator;
    path += name;
    return path;
}

std::string_view::size_type LastSeparator(std::string_view path) {
    return path.find_last_of(kPathSeparators);
}

std::string ProgramFolder(std::string_view strFileApp) {
    if (std::optional<std::string> folder = RunningProgramFolder()) return *folder;
    auto separator = LastSeparator(strFileApp);
    if (separator == std::string_view::npos) return ".";
    // Leaves the separator out: with "/" as separator, "bin/tool" gives "bin".
    return std::string(strFileApp.substr(0, separator));
}

}  // namespace platform
