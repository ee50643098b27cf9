/*
 * Joins and splits paths and asks the system for the working folder and the program's folder. The
 * file system queries take an error_code, so their failure leads to an empty optional or a
 * fallback, not an exception.
 */
#include "platform.hpp"

#include <filesystem>
#include <system_error>

namespace undix {

namespace {

#ifdef _WIN32
// Windows accepts both slashes, so a path is split at either but joined with the backslash.
constexpr std::string_view kSeparators = "\\/";
constexpr char kSeparator = '\\';
#else
constexpr std::string_view kSeparators = "/";
constexpr char kSeparator = '/';
#endif

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += kSeparator;
    path += name;
    return path;
}

std::string_view::size_type LastSeparator(std::string_view path) {
    return path.find_last_of(kSeparators);
}

std::optional<std::string> CurrentFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || folder.empty()) return std::nullopt;
    return folder.string();
}

std::string ProgramFolder(std::string_view strFileApp) {
    std::error_code error;
#ifndef _WIN32
    // On Linux this link names the running executable, however the program was started.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) return self.parent_path().string();
#endif
    auto separator = LastSeparator(strFileApp);
    if (separator == std::string_view::npos) return ".";
    // The separator is dropped: "/undix" gives an empty folder, which JoinPath turns back into a
    // path at the root.
    return std::string(strFileApp.substr(0, separator));
}

}  // namespace undix
