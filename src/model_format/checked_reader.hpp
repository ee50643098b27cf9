// Sequential little-endian reading of a binary file whose length is known in
// advance: every read is refused before it would pass the end of the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "file_mapping.hpp"

namespace model_format {

class CheckedReader {
  public:
    // Takes over `file` (which it closes), notes its identity and measures
    // its length.
    explicit CheckedReader(std::FILE* file);
    ~CheckedReader();
    CheckedReader(const CheckedReader&) = delete;
    CheckedReader& operator=(const CheckedReader&) = delete;

    std::uint64_t Remaining() const { return length_ - position_; }

    bool Seek(std::uint64_t offset);
    bool Skip(std::uint64_t count);
    bool ReadBytes(std::span<std::uint8_t> target);
    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    bool ReadF32(float& value);
    bool ReadF64(double& value);
    // Maps the next `count` bytes read-only into `mapping` and moves past
    // them; false, without moving, where they cannot be mapped.
    bool MapBytes(std::uint64_t count, platform::FileMapping& mapping);

    std::uint64_t Length() const { return length_; }

    // From StartSum() on, the bytes read are summed (modulo 65536) until
    // TakeSum() returns the sum; the values are never summed this way.
    void StartSum() {
        sum_ = 0;
        summing_ = true;
    }
    std::uint16_t TakeSum() {
        summing_ = false;
        return sum_;
    }

  private:
    std::FILE* file_;
    // Taken before anything is read, so that a rewrite between the header
    // and the values shows at the end of the run.
    std::optional<platform::FileIdentity> opened_;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
    bool summing_ = false;
    std::uint16_t sum_ = 0;
};

}  // namespace model_format
