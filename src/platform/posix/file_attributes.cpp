#include "file_attributes.hpp"

#include <cstdio>
#include <filesystem>

#include "path_separators.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Opening for update without changing anything tells whether this process
// may write the file, whatever its permission bits say.
bool MayWrite(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

// Without such attributes here: read-only = this process may not write the
// file; hidden = its name starts with "."; system = neither a regular file nor
// a folder; archive = a regular file.
AttributeLookup GetFileAttributes(const std::string& path, FileAttributes& attributes) {
    attributes = {};
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (path.empty() || status.type() == fs::file_type::none) return AttributeLookup::Failed;
    if (status.type() == fs::file_type::not_found) {
        fs::path folder = fs::path(path).parent_path();
        bool folderExists = folder.empty() || fs::is_directory(folder, error);
        return folderExists ? AttributeLookup::NotFound : AttributeLookup::Failed;
    }
    if (fs::is_directory(status)) return AttributeLookup::Found;
    attributes.hidden = path[FileNameStart(path)] == '.';
    attributes.system = !fs::is_regular_file(status);
    attributes.archive = fs::is_regular_file(status);
    attributes.readOnly = attributes.archive && !MayWrite(path);
    return AttributeLookup::Found;
}

}  // namespace platform
