/*
 * Finds folders through the /proc link and the working directory, turning a filesystem error into
 * an empty result rather than an exception.
 */
#include "process_paths.hpp"

#include <filesystem>
#include <system_error>

namespace platform {

std::optional<std::string> RunningProgramFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.has_parent_path()) return std::nullopt;
    // A program at /opt/app/bin/tool gives /opt/app/bin.
    return self.parent_path().string();
}

std::optional<std::string> CurrentFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || folder.empty()) return std::nullopt;
    return folder.string();
}

}  // namespace platform
