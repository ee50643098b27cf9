// The stored values of a model as the methods read them: signed 16-bit
// little-endian numbers at any address. A mapped model file puts them at odd
// addresses, so each is copied out byte-wise (one load on the machines that
// allow unaligned ones) rather than read through an int16 pointer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace undix {

class NodeValues {
  public:
    NodeValues() = default;
    NodeValues(const std::byte* bytes, std::size_t count) : bytes_(bytes), count_(count) {}

    std::size_t size() const { return count_; }

    // Value i (0-based).
    std::int16_t operator[](std::size_t i) const {
        std::uint16_t bits;
        std::memcpy(&bits, AddressOf(i), sizeof bits);
        if constexpr (std::endian::native == std::endian::big) {
            bits = static_cast<std::uint16_t>((bits >> 8) | (bits << 8));
        }
        return static_cast<std::int16_t>(bits);
    }

    // Where value i lies, for asking the processor to load it early.
    const std::byte* AddressOf(std::size_t i) const { return bytes_ + i * sizeof(std::int16_t); }

  private:
    const std::byte* bytes_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace undix
