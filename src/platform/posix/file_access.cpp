#include "file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <limits>
#include <mutex>

#include "path_separators.hpp"

namespace platform {

namespace {

// The rename of a file into a folder is on the disk only once the folder is:
// without this, a power loss can leave the name pointing nowhere.
void FlushFolderOf(const std::string& path) {
    std::size_t nameStart = FileNameStart(path);
    std::string folder = nameStart == 0 ? "." : path.substr(0, nameStart);
    int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle == -1) return;
    // The file is in place whatever this answers; some file systems refuse
    // to flush a folder and need not.
    fsync(handle);
    close(handle);
}

}  // namespace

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

bool FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

void StartWritingToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return;
#ifdef __linux__
    sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool FlushToDisk(const std::string& path) {
    int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle == -1) return false;
    bool flushed = fsync(handle) == 0;
    return close(handle) == 0 && flushed;
}

// rename() replaces a link itself, not the file it points at.
bool RenameReplacing(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    FlushFolderOf(to);
    return true;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a, b;
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool MakeSecondName(const std::string& path, const std::string& name) {
    return link(path.c_str(), name.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

void FailWritesBeyondSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// The signal's disposition belongs to the whole process: the first guard of
// any thread keeps the program's own, the last one puts it back.
std::mutex sizeLimitLock;
int sizeLimitGuards = 0;
struct sigaction programsOwn;

}  // namespace

SizeLimitWritesFail::SizeLimitWritesFail() {
    std::lock_guard<std::mutex> hold(sizeLimitLock);
    if (sizeLimitGuards++ > 0) return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &programsOwn);
}

SizeLimitWritesFail::~SizeLimitWritesFail() {
    std::lock_guard<std::mutex> hold(sizeLimitLock);
    if (--sizeLimitGuards == 0) sigaction(SIGXFSZ, &programsOwn, nullptr);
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
