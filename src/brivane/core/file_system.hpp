// The few file-system facts the import needs, the same on every system:
// where a path's file name starts, and a file's attributes as the output file
// choice reads them.
#pragma once

#include <string>
#include <string_view>

namespace brivane {

// Position of the first character of the file name in `path` (after its last
// folder separator; 0 when it has none).
std::size_t FileNameStart(std::string_view path);

struct FileAttributes {
    bool readOnly = false;  // exists, and this process may not write it
    bool hidden = false;    // its name starts with "."
    bool system = false;    // exists, and is neither a regular file nor a folder
    bool archive = false;   // a regular file
};

enum class AttributeLookup {
    Found,
    NotFound,  // the folder exists, the file does not
    Failed     // anything else: a folder that does not exist, a malformed path
};

AttributeLookup GetFileAttributes(const std::string& path, FileAttributes& attributes);

}  // namespace brivane
