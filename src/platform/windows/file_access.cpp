#include "file_access.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdint>
#include <limits>

#include "wide_text.hpp"

namespace platform {

using windows::WidePath;

namespace {

// Another program (a virus scanner, an indexer, the office program reading
// OUTPUT.USR) may hold the target open for a moment: the rename is tried
// again for up to two seconds.
constexpr int kRenameAttempts = 50;
constexpr DWORD kRenamePauseMs = 40;

bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// A read-only target refuses to be replaced here, where a rename elsewhere
// replaces it: its attribute goes first. True when there was one to clear.
bool ClearReadOnly(const std::wstring& path) {
    DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    return ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

HANDLE SystemHandleOf(std::FILE* file) {
    const int descriptor = _fileno(file);
    return descriptor < 0 ? INVALID_HANDLE_VALUE
                          : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

}  // namespace

// msvcrt's fopen knows no "x" mode: the exclusive creation is done below it.
std::FILE* CreateNewFile(const std::string& path, FileMode mode) {
    const bool text = mode == FileMode::Text;
    int handle =
        _wopen(WidePath(path).c_str(),
               _O_WRONLY | _O_CREAT | _O_EXCL | (text ? _O_TEXT : _O_BINARY), _S_IREAD | _S_IWRITE);
    if (handle == -1) return nullptr;
    std::FILE* file = _fdopen(handle, text ? "w" : "wb");
    if (file == nullptr) _close(handle);
    return file;
}

// Opening never waits here; reading a pipe or a console would, so only files
// on a disk are kept, and no folder.
std::FILE* OpenRegularFile(const std::string& path) {
    const std::wstring wide = WidePath(path);
    DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return nullptr;
    }
    std::FILE* file = _wfopen(wide.c_str(), L"rb");
    if (file == nullptr) return nullptr;
    if (::GetFileType(SystemHandleOf(file)) != FILE_TYPE_DISK) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && ::FlushFileBuffers(SystemHandleOf(file)) != 0;
}

// Windows has no call that starts writing a file without waiting for it.
void StartWritingToDisk(std::FILE* file) {
    std::fflush(file);
}

bool FlushToDisk(const std::string& path) {
    HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool flushed = ::FlushFileBuffers(handle) != 0;
    return ::CloseHandle(handle) != 0 && flushed;
}

// rename() refuses an existing target here. Write-through: the call returns
// once the rename is on the disk, which the folder's flush does elsewhere.
bool RenameReplacing(const std::string& from, const std::string& to) {
    const std::wstring source = WidePath(from), target = WidePath(to);
    bool clearedReadOnly = false;
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(source.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED && !clearedReadOnly && ClearReadOnly(target)) {
            clearedReadOnly = true;
            continue;
        }
        if (!HeldByAnother(error) || attempt >= kRenameAttempts) break;
        ::Sleep(kRenamePauseMs);
    }
    // The target stays as it was, its attribute included.
    if (clearedReadOnly) {
        DWORD attributes = ::GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            ::SetFileAttributesW(target.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
        }
    }
    return false;
}

namespace {

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::string& path) {
    HANDLE handle = ::CreateFileW(WidePath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return information;
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second) {
    std::optional<BY_HANDLE_FILE_INFORMATION> a = InformationOf(first), b = InformationOf(second);
    return a && b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber &&
           a->nFileIndexHigh == b->nFileIndexHigh && a->nFileIndexLow == b->nFileIndexLow;
}

bool MakeSecondName(const std::string& path, const std::string& name) {
    return ::CreateHardLinkW(WidePath(name).c_str(), WidePath(path).c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& path) {
    return ::DeleteFileW(WidePath(path).c_str()) != 0;
}

// A full disk is the only way a write fails for its size here.
void FailWritesBeyondSizeLimit() {}
SizeLimitWritesFail::SizeLimitWritesFail() = default;
SizeLimitWritesFail::~SizeLimitWritesFail() = default;

bool SeekTo(std::FILE* file, std::uint64_t position) {
    if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    return _fseeki64(file, static_cast<std::int64_t>(position), SEEK_SET) == 0;
}

std::optional<std::uint64_t> LengthOf(std::FILE* file) {
    std::int64_t end = _fseeki64(file, 0, SEEK_END) == 0 ? _ftelli64(file) : -1;
    std::rewind(file);
    if (end < 0) return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

}  // namespace platform
