#include "file_mapping.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <limits>

namespace platform {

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
    void* view =
        mmap(nullptr, viewLength, PROT_READ, MAP_SHARED, descriptor, static_cast<off_t>(start));
    if (view == MAP_FAILED) return false;
    view_ = view;
    viewLength_ = viewLength;
    data_ = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

void FileMapping::Unmap() {
    if (view_ != nullptr) munmap(view_, viewLength_);
    view_ = nullptr;
    viewLength_ = 0;
    data_ = nullptr;
}

}  // namespace platform
