// The bytes of a model file (model_format.hpp gives its layout), composed in
// memory. The writer's own choices: a 64-byte header area holding the body
// offset 64 and a title, the same title in the body, and the checksum filled in.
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

// The description is one the calculator can serve: a known coordinate type
// and units code, finite limits and ellipsoid, positive spacings, rows x
// columns points, and first and last points as far apart as the spacings and
// counts say (to half a spacing, as the import counts them).
bool IsUsableDescription(const ModelDescription& model);

// Composes the file for `model` from `points` (4 doubles per point, points 1
// to model.n) with `offset` as the base value.
Layout ComposeModelFile(const ModelDescription& model, std::span<const double> points,
                        double offset);

}  // namespace cardelle
