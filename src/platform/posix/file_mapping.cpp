/*
 * Maps a byte range of an open file through POSIX calls and keeps what is needed to tell later
 * whether that file changed. Map fills view_ step by step, and IdentityOf and PagesLost serve the
 * later check. The fields of view_ start at values that mean nothing is held, so Unmap can also
 * release a view that is only half built.
 */
#include "file_mapping.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "mapped_range_guard.hpp"

namespace platform {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::optional<FileIdentity> IdentityOfDescriptor(int descriptor) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    // The values follow the order of FileIdentity's fields; most share one type, so a swapped pair
    // would still compile.
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::uint64_t>(status.st_size),
                        static_cast<std::uint64_t>(status.st_nlink),
                        Nanoseconds(status.st_mtim),
                        Nanoseconds(status.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> FileIdentity::Of(std::FILE* file) {
    const int descriptor = fileno(file);
    if (descriptor < 0) return std::nullopt;
    return IdentityOfDescriptor(descriptor);
}

std::optional<FileIdentity> FileMapping::IdentityOf(std::intptr_t file) {
    return IdentityOfDescriptor(static_cast<int>(file));
}

bool FileMapping::PagesLost() const {
    return posix::MappedRangeLost(view_.guard);
}

bool FileMapping::Map(std::FILE* file, std::uint64_t offset, std::uint64_t length,
                      const FileIdentity& opened) {
    Unmap();
    const long pageSize = sysconf(_SC_PAGESIZE);
    const int descriptor = fileno(file);
    if (pageSize <= 0 || descriptor < 0 || length == 0) return false;
    // mmap takes only offsets on a page boundary. With 4096-byte pages, offset 5000 and length 100
    // give start 4096 and a view of 1004 bytes, with the data 904 bytes in.
    const std::uint64_t start = offset - offset % static_cast<std::uint64_t>(pageSize);
    const std::uint64_t viewLength = offset - start + length;
    // The first test catches a sum that wrapped past 64 bits.
    if (viewLength < length || viewLength > std::numeric_limits<std::size_t>::max() ||
        start > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    // A descriptor of its own lets the identity be read again after the caller closes `file`.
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
    // Covers both failures, since the guard stays -1 when mmap fails.
    if (view_.guard < 0) {
        Unmap();
        return false;
    }
    view_.opened = opened;
    // Set last, because IsMapped() goes by this pointer.
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

void FileMapping::Unmap() {
    // The guard ends first: the address range may be reused once unmapped.
    posix::ReleaseMappedRange(view_.guard);
    if (view_.start != nullptr) munmap(view_.start, view_.length);
    if (view_.file >= 0) close(static_cast<int>(view_.file));
    // Without the reset, a second call, such as the destructor's, would unmap and close again what
    // may by then belong to others.
    view_ = View{};
}

}  // namespace platform
