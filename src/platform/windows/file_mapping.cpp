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

HANDLE HandleOf(std::intptr_t file) {
    return reinterpret_cast<HANDLE>(file);
}

bool SizeAndWriteTime(HANDLE file, std::uint64_t& size, std::int64_t& writeTime) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) return false;
    size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    writeTime = static_cast<std::int64_t>(
        (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
        information.ftLastWriteTime.dwLowDateTime);
    return true;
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
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        return false;
    }
    view_.file = reinterpret_cast<std::intptr_t>(own);
    // From here on, Unmap() undoes whatever was done. The view keeps the
    // mapping object alive: its handle is not needed after.
    HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
    void* view = mapping == nullptr
                     ? nullptr
                     : MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                                     static_cast<DWORD>(start & 0xFFFFFFFFu), viewLength);
    if (mapping != nullptr) CloseHandle(mapping);
    view_.start = view;
    view_.length = view != nullptr ? viewLength : 0;
    if (view == nullptr || !SizeAndWriteTime(own, view_.fileSize, view_.writeTime)) {
        Unmap();
        return false;
    }
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

// Windows refuses to cut a mapped file short; it can still be written to.
bool FileMapping::Unchanged() const {
    if (!IsMapped()) return true;
    std::uint64_t size;
    std::int64_t writeTime;
    return SizeAndWriteTime(HandleOf(view_.file), size, writeTime) && size == view_.fileSize &&
           writeTime == view_.writeTime;
}

void FileMapping::Unmap() {
    if (view_.start != nullptr) UnmapViewOfFile(view_.start);
    if (view_.file != -1) CloseHandle(HandleOf(view_.file));
    view_ = View{};
}

}  // namespace platform
