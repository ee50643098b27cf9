// The geoid model file (*.UDM): the facts that its writer and its readers
// share. Little-endian, no alignment gaps:
//
//   0      u16     body offset B (absolute)
//   2      ...     header area, free for the writer
//   B      u16     magic 0x9CAE
//   B+2    u32, u8, u8, f64, char[31]   point count, coordinate type, units
//                  code, offset, title: written, not read by the calculator
//   B+47   u8      flags: bit 0 geographical block, else bit 1 grid block
//   B+48   geographical block (95 bytes: char[31] ellipsoid name, f64
//          semi-major axis, f64 flattening, then the extent) or grid block
//          (48 bytes: the extent)
//          extent: row min, column min, row max, column max, row spacing,
//          column spacing (f64 each)
//   C      u8      units code: 1 millimetres, 2 centimetres, 4 whole units
//   C+1    f32     base value, added to every scaled value
//   C+5    u32     columns (nodes per row)
//   C+9    u32     count of values
//   C+13   i16 x count   the nodes row by row, rows from the row minimum up,
//                        columns from the column minimum up; 32767 = no value
//   ...    u16     checksum (see Checksum)
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>

namespace model_format {

inline constexpr std::uint16_t kMagic = 0x9CAE;

// A stored value that marks a node without data.
inline constexpr std::int16_t kNoValue = 32767;
// The range of stored values that are data.
inline constexpr std::int16_t kLowestValue = -32767;
inline constexpr std::int16_t kHighestValue = 32766;

// Sizes of the fields, in file order.
inline constexpr std::size_t kBodyOffsetBytes = 2;
inline constexpr std::size_t kMagicBytes = 2;
inline constexpr std::size_t kTextBytes = 31;  // title and ellipsoid name
// Point count, coordinate type, units code, offset and title, between the
// magic number and the flags byte.
inline constexpr std::size_t kDescriptionBytes = 4 + 1 + 1 + 8 + kTextBytes;
// Ellipsoid name, semi-major axis and flattening, before the extent of a
// geographical block.
inline constexpr std::size_t kEllipsoidBytes = kTextBytes + 8 + 8;
inline constexpr std::size_t kExtentBytes = 6 * 8;
// Units code, base value, columns and count, before the values.
inline constexpr std::size_t kMatrixHeaderBytes = 1 + 4 + 4 + 4;
inline constexpr std::size_t kValueBytes = 2;
inline constexpr std::size_t kChecksumBytes = 2;

// Offsets from the body offset B.
inline constexpr std::size_t kFlagsOffset = kMagicBytes + kDescriptionBytes;
inline constexpr std::size_t kBlockOffset = kFlagsOffset + 1;

// Bits of the flags byte that name the coordinate block.
inline constexpr std::uint8_t kGeographicalFlag = 0x01;
inline constexpr std::uint8_t kGridFlag = 0x02;
inline constexpr std::uint8_t kBlockFlags = kGeographicalFlag | kGridFlag;
// Bits the import records and the calculator ignores: the local side, and the
// interpolation choice "4 Points", "16 Points", "9 Points".
inline constexpr std::uint8_t kLocalSideFlag = 0x08;
inline constexpr std::uint8_t kFourPointsFlag = 0x10;
inline constexpr std::uint8_t kSixteenPointsFlag = 0x20;
inline constexpr std::uint8_t kNinePointsFlag = 0x40;

// The coordinate types: what the writer's third call takes, and what the
// import records of a model before it calls the writer.
inline constexpr std::int16_t kGeographical = 1;
inline constexpr std::int16_t kGrid = 2;

// The units codes of the values.
inline constexpr std::uint8_t kMillimetres = 1;
inline constexpr std::uint8_t kCentimetres = 2;
inline constexpr std::uint8_t kWholeUnits = 4;

// What a stored value is divided by to give units of the output: 1000, 100
// or 1; 0 for a code that is none of the three.
constexpr std::int32_t DivisorOf(std::uint8_t unitsCode) {
    switch (unitsCode) {
        case kMillimetres: return 1000;
        case kCentimetres: return 100;
        case kWholeUnits: return 1;
        default: return 0;
    }
}

// Points this close (in coordinate units) outside the extent are still
// served by the calculator.
inline constexpr double kInsideTolerance = 0.0001;

// True when every cell of the extent from `min` to `max`, with the tolerance
// on both sides, has an index a 32-bit integer holds, so that no point the
// calculator serves lies an absurd number of spacings from a node.
inline bool CellsFitTheIndex(double min, double max, double spacing) {
    constexpr double kLargestIndex = 2147483647.0;
    return (max - min + 2 * kInsideTolerance) / spacing <= kLargestIndex;
}

// Whether the limits of a geographical model are radians: latitudes within a
// quarter turn of the equator, longitudes within one and a half turns of 0
// (the 540 degrees a raster's longitudes may reach), each to the inside
// tolerance (which also covers the import's older value of pi, a little
// above the true one). Limits beyond are degrees or another unit written by
// mistake: no turn of them is a turn of the earth.
inline bool AreRadianLimits(double rowMin, double rowMax, double columnMin, double columnMax) {
    constexpr double kLatitudeLimit = std::numbers::pi / 2 + kInsideTolerance;
    constexpr double kLongitudeLimit = 3 * std::numbers::pi + kInsideTolerance;
    return std::fabs(rowMin) <= kLatitudeLimit && std::fabs(rowMax) <= kLatitudeLimit &&
           std::fabs(columnMin) <= kLongitudeLimit && std::fabs(columnMax) <= kLongitudeLimit;
}

// A spacing the grid can have: a finite positive number.
inline bool IsPositiveSpacing(double spacing) {
    return std::isfinite(spacing) && spacing > 0;
}

// The checksum of the bytes from the one after the magic number to the last
// value: 0xFFFF minus their 16-bit sum.
constexpr std::uint16_t ChecksumOfSum(std::uint16_t sum) {
    return static_cast<std::uint16_t>(0xFFFF - sum);
}
// `sum` with the bytes added, in 16 bits: a file written in parts sums part
// by part.
constexpr std::uint16_t ByteSum(std::span<const std::uint8_t> bytes, std::uint16_t sum = 0) {
    for (std::uint8_t byte : bytes) sum = static_cast<std::uint16_t>(sum + byte);
    return sum;
}
constexpr std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
    return ChecksumOfSum(ByteSum(bytes));
}

}  // namespace model_format
