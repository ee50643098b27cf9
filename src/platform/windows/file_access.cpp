#include "file_access.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdint>
#include <limits>

namespace platform {

// msvcrt's fopen knows no "x" mode: the exclusive creation is done below it.
std::FILE* CreateNewFile(const std::string& path, FileMode mode) {
    const bool text = mode == FileMode::Text;
    int handle = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY),
                       _S_IREAD | _S_IWRITE);
    if (handle == -1) return nullptr;
    std::FILE* file = _fdopen(handle, text ? "w" : "wb");
    if (file == nullptr) _close(handle);
    return file;
}

// Opening never waits here; reading a pipe or a console would, so only files
// on a disk are kept, and no folder.
std::FILE* OpenRegularFile(const std::string& path) {
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// rename() refuses an existing target here.
bool RenameReplacing(const std::string& from, const std::string& to) {
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// A full disk is the only way a write fails for its size here.
void FailWritesBeyondSizeLimit() {}

bool SeekTo(std::FILE* file, std::uint64_t position) {
    if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    return _fseeki64(file, static_cast<std::int64_t>(position), SEEK_SET) == 0;
}

std::optional<std::uint64_t> LengthOf(std::FILE* file) {
    std::int64_t end = _fseeki64(file, 0, SEEK_END) == 0 ? _ftelli64(file) : -1;
    std::rewind(file);
    if (end < 0) return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

}  // namespace platform
