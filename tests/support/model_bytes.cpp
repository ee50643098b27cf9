/*
 * Builds a model file's bytes from the fields of ModelBytes: a header padded to bodyOffset, then
 * the body in fixed order, numbers with their lowest byte first.
 */
#include "model_bytes.hpp"

#include <bit>

namespace testing_support {

namespace {

// Put of 0x1234 with size 2 appends 0x34, then 0x12; higher bits are dropped.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutDouble(std::vector<std::uint8_t>& out, double value) {
    Put(out, std::bit_cast<std::uint64_t>(value), 8);
}

}  // namespace

std::vector<std::uint8_t> ModelBytes::Bytes() const {
    std::vector<std::uint8_t> out;
    Put(out, bodyOffset, 2);
    out.insert(out.end(), headerText.begin(), headerText.end());
    // Header text beyond bodyOffset is cut off here, so the body starts exactly there.
    out.resize(bodyOffset, 0);
    Put(out, magic, 2);
    out.resize(out.size() + 4 + 1 + 1 + 8 + 31, 0x55);  // unused body fields
    out.push_back(flags);
    if (flags & 0x01) {
        out.resize(out.size() + 31, 0x33);  // ellipsoid name
        PutDouble(out, semiMajorAxis);
        PutDouble(out, flattening);
    }
    for (double value : {rowMin, columnMin, rowMax, columnMax, rowSpacing, columnSpacing}) {
        PutDouble(out, value);
    }
    out.push_back(septype);
    Put(out, std::bit_cast<std::uint32_t>(basevalue), 4);
    Put(out, columns, 4);
    // A non-zero count is written even when it disagrees with the number of values.
    Put(out, count != 0 ? count : values.size(), 4);
    for (std::int16_t value : values) Put(out, static_cast<std::uint16_t>(value), 2);
    Put(out, checksum, 2);
    return out;
}

}  // namespace testing_support
