// Part of an open file mapped read-only into memory, so that a program reads
// only the pages it touches. The mapping stays while its owner lives, even
// after the file itself is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
            std::swap(viewLength_, other.viewLength_);
            std::swap(data_, other.data_);
        }
        return *this;
    }
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Maps `length` bytes of `file` from byte `offset` (any offset). False,
    // with nothing mapped, where the system or the file refuses a mapping.
    bool Map(std::FILE* file, std::uint64_t offset, std::uint64_t length);

    bool IsMapped() const { return data_ != nullptr; }
    // The first mapped byte: the one at `offset` in the file.
    const std::byte* Data() const { return data_; }

  private:
    void Unmap();

    // The system maps whole pages: the view starts at or before the offset.
    void* view_ = nullptr;
    std::size_t viewLength_ = 0;
    const std::byte* data_ = nullptr;
};

}  // namespace platform
