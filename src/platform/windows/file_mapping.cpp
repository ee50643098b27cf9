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
    std::optional<FileStamp> stamp = StampOf(view_.file);
    if (view == nullptr || !stamp) {
        Unmap();
        return false;
    }
    view_.stamp = *stamp;
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

std::optional<FileMapping::FileStamp> FileMapping::StampOf(std::intptr_t file) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(HandleOf(file), &information)) return std::nullopt;
    return FileStamp{(std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                     static_cast<std::int64_t>(
                         (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
                         information.ftLastWriteTime.dwLowDateTime)};
}

// Windows refuses to cut a mapped file short; it can still be written to.
bool FileMapping::PagesLost() const {
    return false;
}

void FileMapping::Unmap() {
    if (view_.start != nullptr) UnmapViewOfFile(view_.start);
    if (view_.file != -1) CloseHandle(HandleOf(view_.file));
    view_ = View{};
}

}  // namespace platform
