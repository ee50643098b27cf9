/*
 * Turns bounds-checked reads of a file into integers and floating-point numbers. The typed reads
 * all end in ReadBytes, which checks the remaining length, advances the position and feeds the
 * running sum when one is on. Seek, Skip and MapBytes move the same position but add nothing to
 * that sum.
 */
#include "checked_reader.hpp"

#include <array>
#include <bit>

#include "file_access.hpp"

namespace model_format {

namespace {

// Decodes `N` little-endian bytes into an unsigned integer.
template <typename Unsigned, std::size_t N>
Unsigned LittleEndian(const std::array<std::uint8_t, N>& bytes) {
    Unsigned value = 0;
    // Starts at the last, most significant byte: AE 9C gives 0x9C, then 0x9CAE.
    for (std::size_t i = N; i-- > 0;) value = static_cast<Unsigned>((value << 8) | bytes[i]);
    return value;
}

}  // namespace

CheckedReader::CheckedReader(std::FILE* file)
    : file_(file), opened_(platform::FileIdentity::Of(file)) {
    // An unknown length counts as 0, so every read of at least one byte is refused.
    length_ = platform::LengthOf(file_).value_or(0);
}

CheckedReader::~CheckedReader() {
    std::fclose(file_);
}

bool CheckedReader::Seek(std::uint64_t offset) {
    if (offset > length_) return false;
    if (!platform::SeekTo(file_, offset)) return false;
    position_ = offset;
    return true;
}

bool CheckedReader::Skip(std::uint64_t count) {
    // Checked against the remainder first, so that the addition cannot wrap round.
    return count <= Remaining() && Seek(position_ + count);
}

bool CheckedReader::ReadBytes(std::span<std::uint8_t> target) {
    if (target.size() > Remaining()) return false;
    if (std::fread(target.data(), 1, target.size(), file_) != target.size()) return false;
    position_ += target.size();
    if (summing_) {
        for (std::uint8_t byte : target) sum_ = static_cast<std::uint16_t>(sum_ + byte);
    }
    return true;
}

bool CheckedReader::MapBytes(std::uint64_t count, platform::FileMapping& mapping) {
    if (!opened_ || count > Remaining() || !mapping.Map(file_, position_, count, *opened_)) {
        return false;
    }
    // Moves the stream too, so that the next read starts after the mapped bytes; if that fails,
    // the mapping is dropped.
    if (Skip(count)) return true;
    mapping = {};
    return false;
}

bool CheckedReader::ReadU8(std::uint8_t& value) {
    return ReadBytes({&value, 1});
}

bool CheckedReader::ReadU16(std::uint16_t& value) {
    std::array<std::uint8_t, 2> bytes;
    // On failure `value` keeps what it held.
    if (!ReadBytes(bytes)) return false;
    value = LittleEndian<std::uint16_t>(bytes);
    return true;
}

bool CheckedReader::ReadU32(std::uint32_t& value) {
    std::array<std::uint8_t, 4> bytes;
    if (!ReadBytes(bytes)) return false;
    value = LittleEndian<std::uint32_t>(bytes);
    return true;
}

bool CheckedReader::ReadF32(float& value) {
    std::uint32_t bits;
    if (!ReadU32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool CheckedReader::ReadF64(double& value) {
    std::array<std::uint8_t, 8> bytes;
    if (!ReadBytes(bytes)) return false;
    value = std::bit_cast<double>(LittleEndian<std::uint64_t>(bytes));
    return true;
}

}  // namespace model_format
