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
#include "node_places.hpp"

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

// An offset the file's base value can hold: a finite number within a float's range.
bool IsWritableOffset(double offset);

// The first of the points of a usable description's table (4 doubles a
// point, points 1 to model.n) that is not at its own node of the grid the
// description defines; nothing when every point is.
std::optional<model_format::MisplacedNode> FirstMisplacedPoint(const ModelDescription& model,
                                                               std::span<const double> points);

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
    // value); nothing when it does not fit 16 bits.
    std::optional<std::int16_t> Stored(double separation) const {
        const std::int32_t rounded = Rounded(separation);
        if (!Fits(rounded)) return std::nullopt;
        return static_cast<std::int16_t>(Bits(rounded));
    }

    // The same in three steps without a branch, so that a row's loop runs
    // as vector code: the separation rounded, whether that fits, and its 16
    // bits. Inline: they are asked once a node.
    std::int32_t Rounded(double separation) const {
        // Scaled against the base value as stored, so that value / scale +
        // base gives back the separation to the nearest unit.
        const double scaled = (separation - static_cast<double>(base_)) * scale_;
        // Bounded (NaN to the lower bound) so that the conversion below is
        // defined; a bound rounds out of the range like the values beyond it.
        double bounded = scaled > -kOutside ? scaled : -kOutside;
        bounded = bounded < kOutside ? bounded : kOutside;
        bounded = separation == model_format::kNoValue ? kNoValueMark : bounded;
        // Rounded halves away from zero (std::round): -32767.5 and 32766.5
        // round out of the range.
        auto whole = static_cast<std::int32_t>(bounded);         // towards zero
        const double fraction = bounded - whole;                 // exact
        return whole + static_cast<std::int32_t>(fraction * 2);  // 1 from a half up, -1 down
    }
    static bool Fits(std::int32_t rounded) {
        return ((rounded >= model_format::kLowestValue) &
                (rounded <= model_format::kHighestValue)) |
               (rounded == kNoValueMark);
    }
    // The mark's low 16 bits are the no-value's, so that a plain cast
    // gives every value's bits.
    static std::uint16_t Bits(std::int32_t rounded) { return static_cast<std::uint16_t>(rounded); }

  private:
    // Beyond the stored range either way; the no-value mark further out,
    // with the bits of 32767 below.
    static constexpr std::int32_t kOutside = 40000, kNoValueMark = 0x10000 + model_format::kNoValue;

    float base_;
    double scale_;
};

// Composes the file for `model` from `points` (4 doubles per point, points 1
// to model.n) with `offset` as the base value.
Layout ComposeModelFile(const ModelDescription& model, std::span<const double> points,
                        double offset);

}  // namespace cardelle
