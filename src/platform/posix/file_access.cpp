#include "file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <limits>

namespace platform {

std::FILE* CreateNewFile(const std::string& path, FileMode /*the same here*/) {
    return std::fopen(path.c_str(), "wbx");
}

std::FILE* OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle == -1) return nullptr;
    struct stat status;
    int flags = fcntl(handle, F_GETFL);
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) || flags == -1 ||
        fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(handle);
        return nullptr;
    }
    std::FILE* file = fdopen(handle, "rb");
    if (file == nullptr) close(handle);
    return file;
}

bool RenameReplacing(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void FailWritesBeyondSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool SeekTo(std::FILE* file, std::uint64_t position) {
    if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::optional<std::uint64_t> LengthOf(std::FILE* file) {
    off_t end = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    std::rewind(file);
    if (end < 0) return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

}  // namespace platform
