// Reading a binary model file in pieces, and decoding its little-endian
// numbers from bytes. A read that would pass the end of the file is refused:
// a file shorter than its layout announces is one a converter cannot compute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace brivane {

class BinaryFile {
  public:
    BinaryFile() = default;
    ~BinaryFile() { Close(); }
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool Open(const std::string& path);
    void Close();

    // Size of the file in bytes when it was opened.
    std::uint64_t Size() const { return size_; }
    // Bytes consumed so far (0 at the start).
    std::uint64_t Position() const { return position_; }

    // Fills `bytes` with the next bytes of the file; throws FormatError, having
    // read nothing, when the file ends first.
    void Read(std::span<std::uint8_t> bytes);

  private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// Opens the converter's binary file; throws, naming the file, when it cannot.
void OpenConverterFile(BinaryFile& file, const std::string& path);

// The little-endian number whose first byte is bytes[offset]; throws
// FormatError when `bytes` ends before the number does.
std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset);
float FloatAt(std::span<const std::uint8_t> bytes, std::size_t offset);
double DoubleAt(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace brivane
