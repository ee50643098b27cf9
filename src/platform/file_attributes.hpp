// A file's attributes as the output file choice reads them. On Windows they
// are the system's own; elsewhere they are derived from what the system has.
#pragma once

#include <string>

namespace platform {

struct FileAttributes {
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
};

enum class AttributeLookup {
    Found,
    NotFound,  // the folder exists, the file does not
    Failed     // anything else: a folder that does not exist, a malformed path
};

// A folder is found with none of the attributes.
AttributeLookup GetFileAttributes(const std::string& path, FileAttributes& attributes);

}  // namespace platform
