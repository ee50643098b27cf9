// Reading a binary model file in pieces, and decoding its little-endian
// numbers from bytes. A read that would pass the end of the file is refused:
// a file shorter than its layout announces is one a converter cannot compute.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "converter_contract.hpp"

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

// The unsigned number held in sizeof(Unsigned) little-endian bytes from
// bytes[offset]; throws FormatError when `bytes` ends before the number does.
// Inline: the readers decode a million values this way.
template <typename Unsigned>
Unsigned LittleEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    constexpr std::size_t kSize = sizeof(Unsigned);
    if (offset > bytes.size() || bytes.size() - offset < kSize) throw FormatError();
    Unsigned value = 0;
    for (std::size_t i = kSize; i-- > 0;) {
        value = static_cast<Unsigned>(value << 8) | bytes[offset + i];
    }
    return value;
}

inline std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<std::int32_t>(LittleEndianAt<std::uint32_t>(bytes, offset));
}
inline float FloatAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<float>(LittleEndianAt<std::uint32_t>(bytes, offset));
}
inline double DoubleAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<double>(LittleEndianAt<std::uint64_t>(bytes, offset));
}

}  // namespace brivane
