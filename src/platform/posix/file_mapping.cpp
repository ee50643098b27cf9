#include "file_mapping.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "mapped_range_guard.hpp"

namespace platform {

std::optional<FileMapping::FileStamp> FileMapping::StampOf(std::intptr_t file) {
    struct stat status;
    if (fstat(static_cast<int>(file), &status) != 0) return std::nullopt;
    return FileStamp{
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

bool FileMapping::PagesLost() const {
    return posix::MappedRangeLost(view_.guard);
}

bool FileMapping::Map(std::FILE* file, std::uint64_t offset, std::uint64_t length) {
    Unmap();
    const long pageSize = sysconf(_SC_PAGESIZE);
    const int descriptor = fileno(file);
    if (pageSize <= 0 || descriptor < 0 || length == 0) return false;
    const std::uint64_t start = offset - offset % static_cast<std::uint64_t>(pageSize);
    const std::uint64_t viewLength = offset - start + length;
    if (viewLength < length || viewLength > std::numeric_limits<std::size_t>::max() ||
        start > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    view_.file = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (view_.file < 0) return false;
    // From here on, Unmap() undoes whatever was done.
    void* view =
        mmap(nullptr, viewLength, PROT_READ, MAP_SHARED, descriptor, static_cast<off_t>(start));
    if (view != MAP_FAILED) {
        view_.start = view;
        view_.length = viewLength;
        view_.guard = posix::GuardMappedRange(view, viewLength);
    }
    std::optional<FileStamp> stamp = StampOf(view_.file);
    if (view_.guard < 0 || !stamp) {
        Unmap();
        return false;
    }
    view_.stamp = *stamp;
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

void FileMapping::Unmap() {
    // The guard ends first: the address range may be reused once unmapped.
    posix::ReleaseMappedRange(view_.guard);
    if (view_.start != nullptr) munmap(view_.start, view_.length);
    if (view_.file >= 0) close(static_cast<int>(view_.file));
    view_ = View{};
}

}  // namespace platform
