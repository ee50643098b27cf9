// Part of an open file mapped read-only into memory, so that a program reads
// only the pages it touches. The mapping stays while its owner lives, even
// after the file itself is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace platform {

// What tells a file rewritten or cut in place from the one that was opened:
// which file it is (device and file number), its length, and its times of
// last writing and last change (a copy that restores the writing time, as
// `cp -p` does, still moves the change time).
struct FileIdentity {
    std::uint64_t device = 0, file = 0, size = 0;
    std::uint64_t links = 0;                     // the file's count of names
    std::int64_t writeTime = 0, changeTime = 0;  // in the system's own units

    // The same file with the same content as `earlier`, as far as the
    // system tells: the change time counts only while the file keeps its
    // count of names, since a file renamed over (its name taken by another,
    // as the writer puts a new model in place) has its change time moved
    // without any change of its content.
    bool SameContentAs(const FileIdentity& earlier) const {
        return device == earlier.device && file == earlier.file && size == earlier.size &&
               writeTime == earlier.writeTime &&
               (changeTime == earlier.changeTime || links != earlier.links);
    }

    // The identity of the open `file`; nothing when the system cannot tell.
    static std::optional<FileIdentity> Of(std::FILE* file);
};

class FileMapping {
  public:
    FileMapping() = default;
    ~FileMapping() { Unmap(); }
    FileMapping(FileMapping&& other) noexcept { *this = std::move(other); }
    FileMapping& operator=(FileMapping&& other) noexcept {
        if (this != &other) {
            Unmap();
            std::swap(view_, other.view_);
        }
        return *this;
    }
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Maps `length` bytes of `file` from byte `offset` (any offset). False,
    // with nothing mapped, where the system or the file refuses a mapping.
    // `opened` is the file's identity when its reader began (before it read
    // the header that led here): a change since then counts as a change.
    bool Map(std::FILE* file, std::uint64_t offset, std::uint64_t length,
             const FileIdentity& opened);

    bool IsMapped() const { return view_.data != nullptr; }
    // The first mapped byte: the one at `offset` in the file.
    const std::byte* Data() const { return view_.data; }

    // False once the file was cut short or written to since it was mapped
    // (another program rewriting it in place): what was read may then mix
    // two files, or hold zeros where the file no longer reaches; reading
    // never ends the program. A file renamed over the mapped one's name is
    // no change: the mapping keeps the file it was made from.
    bool Unchanged() const {
        if (!IsMapped()) return true;
        std::optional<FileIdentity> now = IdentityOf(view_.file);
        return !PagesLost() && now && now->SameContentAs(view_.opened);
    }

  private:
    static std::optional<FileIdentity> IdentityOf(std::intptr_t file);
    // True when pages of a file cut short were replaced by zeros.
    bool PagesLost() const;
    void Unmap();

    struct View {
        // The system maps whole pages: the view starts at or before the offset.
        void* start = nullptr;
        std::size_t length = 0;
        const std::byte* data = nullptr;
        // The file as it was when its reader began, and a descriptor or
        // handle of our own to look at it again.
        std::intptr_t file = -1;
        FileIdentity opened;
        int guard = -1;  // where the system needs a guard against cut files
    };
    View view_;
};

}  // namespace platform
