// The bytes of a model file (model_format.hpp gives its layout), composed in
// memory. The writer's own choices: a 64-byte header area holding the body
// offset 64 and a title, the same title in the body, and the checksum filled in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model_description.hpp"
#include "model_format.hpp"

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

// The bytes of the file before its values, for `model` with `offset` as the
// base value; nothing when the description or the offset cannot be written.
std::optional<std::vector<std::uint8_t>> ComposeHead(const ModelDescription& model, double offset);

// The 16-bit sum of the head's bytes that the checksum covers (those after
// the magic number); the values' bytes are added to it.
std::uint16_t HeadSum(std::span<const std::uint8_t> head);

// How separations become stored values: less the base value as the file
// stores it, in the units of the units code, rounded to the nearest unit.
class ValueScale {
  public:
    ValueScale(const ModelDescription& model, double offset);
    // The stored value of `separation` (32767 for the separation 32767, no
    // value); nothing when it does not fit 16 bits. Inline: it is asked once
    // a node.
    std::optional<std::int16_t> Stored(double separation) const {
        if (separation == model_format::kNoValue) return model_format::kNoValue;
        // Scaled against the base value as stored, so that value / scale +
        // base gives back the separation to the nearest unit.
        const double scaled = (separation - static_cast<double>(base_)) * scale_;
        // Rounded halves away from zero (std::round), within the stored
        // range: -32767.5 and 32766.5 round out of it, and NaN is refused.
        if (!(scaled > model_format::kLowestValue - 0.5 &&
              scaled < model_format::kHighestValue + 0.5)) {
            return std::nullopt;
        }
        auto whole = static_cast<std::int32_t>(scaled);  // towards zero
        const double fraction = scaled - whole;          // exact
        whole += fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0;
        return static_cast<std::int16_t>(whole);
    }

  private:
    float base_;
    double scale_;
};

// Composes the file for `model` from `points` (4 doubles per point, points 1
// to model.n) with `offset` as the base value.
Layout ComposeModelFile(const ModelDescription& model, std::span<const double> points,
                        double offset);

}  // namespace cardelle
