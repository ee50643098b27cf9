#include "file_mapping.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "mapped_range_guard.hpp"

namespace platform {

namespace {

bool SizeAndWriteTime(int descriptor, std::uint64_t& size, std::int64_t& writeTime) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return false;
    size = static_cast<std::uint64_t>(status.st_size);
    writeTime =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

}  // namespace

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
    if (view_.guard < 0 ||
        !SizeAndWriteTime(static_cast<int>(view_.file), view_.fileSize, view_.writeTime)) {
        Unmap();
        return false;
    }
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

bool FileMapping::Unchanged() const {
    if (!IsMapped()) return true;
    std::uint64_t size;
    std::int64_t writeTime;
    return !posix::MappedRangeLost(view_.guard) &&
           SizeAndWriteTime(static_cast<int>(view_.file), size, writeTime) &&
           size == view_.fileSize && writeTime == view_.writeTime;
}

void FileMapping::Unmap() {
    // The guard ends first: the address range may be reused once unmapped.
    posix::ReleaseMappedRange(view_.guard);
    if (view_.start != nullptr) munmap(view_.start, view_.length);
    if (view_.file >= 0) close(static_cast<int>(view_.file));
    view_ = View{};
}

}  // namespace platform
