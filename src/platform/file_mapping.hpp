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
    bool Map(std::FILE* file, std::uint64_t offset, std::uint64_t length);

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
        std::optional<FileStamp> now = StampOf(view_.file);
        return !PagesLost() && now && *now == view_.stamp;
    }

  private:
    // What tells a file rewritten in place from the one that was mapped.
    struct FileStamp {
        std::uint64_t size = 0;
        std::int64_t writeTime = 0;  // in the system's own units
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(std::intptr_t file);
    // True when pages of a file cut short were replaced by zeros.
    bool PagesLost() const;
    void Unmap();

    struct View {
        // The system maps whole pages: the view starts at or before the offset.
        void* start = nullptr;
        std::size_t length = 0;
        const std::byte* data = nullptr;
        // The file as it was when mapped, and a descriptor or handle of our
        // own to look at it again.
        std::intptr_t file = -1;
        FileStamp stamp;
        int guard = -1;  // where the system needs a guard against cut files
    };
    View view_;
};

}  // namespace platform
