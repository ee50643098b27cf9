/*
 * Maps a read-only window of an open file and reads the identity of files through their handles.
 * Map rounds the wanted offset down to a boundary Windows accepts, duplicates the caller's handle,
 * creates the view and records in view_ both the view's start and the address of the byte asked
 * for. Both identity lookups end in IdentityOfHandle, so their results can be compared field by
 * field.
 */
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

std::int64_t TimeOf(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                     time.dwLowDateTime);
}

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    FILE_BASIC_INFO times;
    // The first structure has no change time, hence the second query; if either fails, there is no
    // identity at all.
    if (!GetFileInformationByHandle(handle, &information) ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times)) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow,
        (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
        information.nNumberOfLinks,
        TimeOf(information.ftLastWriteTime),
        times.ChangeTime.QuadPart};
}

}  // namespace

std::optional<FileIdentity> FileIdentity::Of(std::FILE* file) {
    const int descriptor = _fileno(file);
    if (descriptor < 0) return std::nullopt;
    return IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

bool FileMapping::Map(std::FILE* file, std::uint64_t offset, std::uint64_t length,
                      const FileIdentity& opened) {
    // An earlier mapping of this object is dropped first, even when the new request then fails.
    Unmap();
    const int descriptor = _fileno(file);
    const auto handle = descriptor < 0 ? INVALID_HANDLE_VALUE
                                       : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE || length == 0) return false;
    // With a granularity of 65536, offset 100000 and length 5000 give start 65536 and a view of
    // 34464 + 5000 = 39464 bytes.
    const std::uint64_t start = offset - offset % ViewGranularity();
    const std::uint64_t viewLength = offset - start + length;
    // A sum that wrapped round is smaller than length; the second test matters where SIZE_T has
    // only 32 bits.
    if (viewLength < length || viewLength > (std::numeric_limits<SIZE_T>::max)()) return false;
    HANDLE own = nullptr;
    // The duplicate stays valid after the caller closes its stream.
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
    if (view == nullptr) {
        Unmap();
        return false;
    }
    view_.opened = opened;
    view_.data = static_cast<const std::byte*>(view) + (offset - start);
    return true;
}

std::optional<FileIdentity> FileMapping::IdentityOf(std::intptr_t file) {
    return IdentityOfHandle(HandleOf(file));
}

// Windows refuses to cut a mapped file short; it can still be written to.
bool FileMapping::PagesLost() const {
    return false;
}

void FileMapping::Unmap() {
    // UnmapViewOfFile wants the address that MapViewOfFile returned, which view_.data is only when
    // the offset needed no rounding.
    if (view_.start != nullptr) UnmapViewOfFile(view_.start);
    if (view_.file != -1) CloseHandle(HandleOf(view_.file));
    view_ = View{};
}

}  // namespace platform
