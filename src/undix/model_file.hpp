// The binary geoid model file (*.UDM) and its loaded form.
//
// Layout (little-endian, no gaps):
//   0      u16     body offset B (absolute)
//   2      ...     header area, skipped
//   B      u16     magic 0x9CAE
//   B+2    u32, u8, u8, f64, char[31]   not used by the calculator
//   B+47   u8      flags: bit 0 GEODETIC block, else bit 1 GRID block
//   B+48   GEODETIC (95 bytes: char[31], f64 x2 ellipsoid, f64 x6 below)
//          or GRID (48 bytes: f64 x6 below)
//          the six doubles: row min, column min, row max, column max,
//          row spacing, column spacing
//   C      u8      septype: 1 millimetres, 2 centimetres, 4 whole units
//   C+1    f32     basevalue, added to every scaled value
//   C+5    u32     columns (nodes per row)
//   C+9    u32     count of values
//   C+13   i16 x count   the nodes row by row, rows from the row minimum up,
//                        columns from the column minimum up; 32767 = no value
//   ...    u16     checksum, read and not checked
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model_values.hpp"

namespace undix {

constexpr std::uint16_t kModelMagic = 0x9CAE;
constexpr std::int16_t kNoValue = 32767;

enum class CoordinateKind { Geodetic, Grid };

// Extent in the order the methods take it.
struct Limits {
    double rowMin, rowMax, columnMin, columnMax;
};

struct ModelGrid {
    CoordinateKind kind = CoordinateKind::Grid;
    Limits limite{};
    double rowSpacing = 0;
    double columnSpacing = 0;
    std::int32_t divisor = 1;
    float basevalue = 0;
    std::uint32_t columns = 0;
    std::uint32_t count = 0;
    ModelValues values;  // value i (1-based) at values[i - 1]

    std::uint32_t Rows() const { return count / columns; }
};

// Result of LoadModel besides the report codes 101 and 104: the model has
// neither coordinate block, and the run ends without any report.
constexpr int kNoCoordinateBlock = -1;

// Loads the model file at `path` into `model`. Returns 0, kModelNotOpened,
// kModelUnreadable (bad magic, unknown units code, a column count of 0 or
// above the value count, a spacing that is not a positive number, or a file
// shorter than its fields), or kNoCoordinateBlock.
int LoadModel(const std::string& path, ModelGrid& model);

}  // namespace undix
