#include "file_mapping.hpp"

#include <io.h>
#include <windows.h>

#include <limits>

namespace platform {

namespace {

// Views start at multiples of the allocation granularity (64 KiB), not of the page.
std::uint64_t ViewGranularity() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
}

}  // namespace

bool FileMapping::Map(std::FILE* file, std::uint64_t offset, std::uint64_t length) {
    Unmap();
    const int descriptor = _fileno(file);
    const auto handle = descriptor < 0 ? INVALID_HANDLE_VALUE
                                       : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE || length == 0) return false;
    const std::uint64_t start = offset - offset % ViewGranularity();
    const std::uint64_t viewLength = offset - start + length;
    if (viewLength < length || viewLength > (std::numeric_limits<SIZE_T>::max)()) return false;
    // The view keeps the mapping object alive: its handle is not needed after.
    HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                               static_cast<DWORD>(start & 0xFFFFFFFFu), viewLength);
    CloseHandle(mapping);
    if (view == nullptr) return false;
    view_ = view;
    viewLength_ = viewLength;
    data_ = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

void FileMapping::Unmap() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
    view_ = nullptr;
    viewLength_ = 0;
    data_ = nullptr;
}

}  // namespace platform
