// The bytes of a model file, composed in memory.
//
// The file starts with a 64-byte header area (the body offset 64 and a title),
// then the body: magic 0x9CAE; the point count (u32), coordinate type (u8) and
// units code (u8); the offset (f64); a 31-byte title; the flags byte; the
// GEODETIC block (ellipsoid name, semi-major axis, flattening, then the extent)
// or the GRID block (the extent); units code, base value (f32), columns, count;
// the values; and the checksum, 0xFFFF minus the 16-bit sum of the bytes from
// the one after the magic to the last value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model_description.hpp"

namespace cardelle {

// Why a model could not be composed.
enum class LayoutError { BadArgument, ValueTooLarge };

struct Layout {
    std::vector<std::uint8_t> bytes;
    std::optional<LayoutError> error;
};

// Composes the file for `model` from `points` (4 doubles per point, points 1
// to model.n) with `offset` as the base value.
Layout ComposeModelFile(const ModelDescription& model, std::span<const double> points,
                        double offset);

}  // namespace cardelle
