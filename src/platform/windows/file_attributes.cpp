#include "file_attributes.hpp"

#include <windows.h>

#include "wide_text.hpp"

// windows.h maps the name to its ANSI call; ours is the portable function.
#undef GetFileAttributes

namespace platform {

AttributeLookup GetFileAttributes(const std::string& path, FileAttributes& attributes) {
    attributes = {};
    if (path.empty()) return AttributeLookup::Failed;
    DWORD bits = ::GetFileAttributesW(windows::WidePath(path).c_str());
    if (bits == INVALID_FILE_ATTRIBUTES) {
        // ERROR_PATH_NOT_FOUND and the rest: the folder itself is missing or
        // the name is malformed.
        return ::GetLastError() == ERROR_FILE_NOT_FOUND ? AttributeLookup::NotFound
                                                        : AttributeLookup::Failed;
    }
    if ((bits & FILE_ATTRIBUTE_DIRECTORY) != 0) return AttributeLookup::Found;
    attributes.readOnly = (bits & FILE_ATTRIBUTE_READONLY) != 0;
    attributes.hidden = (bits & FILE_ATTRIBUTE_HIDDEN) != 0;
    attributes.system = (bits & FILE_ATTRIBUTE_SYSTEM) != 0;
    attributes.archive = (bits & FILE_ATTRIBUTE_ARCHIVE) != 0;
    return AttributeLookup::Found;
}

}  // namespace platform
