/*
 * Decodes the flags byte into captions and lists the interpolation method run for each configured
 * value. Both rest on small tables: flag bits are looked up in one, and the routine that
 * undix::MethodFor returns is matched against the other to find its names.
 */
#include "flag_meaning.hpp"

#include "interpolation.hpp"
#include "model_format.hpp"

namespace udm {

namespace {

struct FlagCaption {
    std::uint8_t bit;
    const char* caption;
};
// The order here is the order in which the captions are listed, whatever the values of the bits.
constexpr FlagCaption kInterpolationFlags[] = {
    {model_format::kFourPointsFlag, "4 Points"},
    {model_format::kSixteenPointsFlag, "16 Points"},
    {model_format::kNinePointsFlag, "9 Points"}};

struct MethodNames {
    undix::InterpolationMethod method;
    const char* key;
    const char* name;
};
// A routine that MethodFor can return but that has no row here is reported as "unknown", so a new
// method needs a row as well.
const MethodNames kMethodNames[] = {
    {undix::InterpolateBilinear, "bilinear", "bilinear, 4 points"},
    {undix::InterpolateBicubic, "bicubic", "bicubic spline, 16 points"},
    {undix::InterpolateInverseDistance, "reciprocal_distance",
     "reciprocal squared distance, 4 points"},
    {undix::InterpolateBiquadratic, "biquadratic", "biquadratic, 9 points"},
};

// `value` is the label shown, `configured` the text MethodFor is asked about; they differ only for
// "other".
MethodForValue Describe(const char* value, const char* configured) {
    undix::InterpolationMethod method = undix::MethodFor(configured);
    for (const MethodNames& names : kMethodNames) {
        if (names.method == method) return {value, names.key, names.name};
    }
    return {value, "unknown", "unknown"};
}

}  // namespace

std::vector<std::string> RecordedInterpolation(std::uint8_t flags) {
    std::vector<std::string> captions;
    for (const FlagCaption& flag : kInterpolationFlags) {
        // The bits are tested one by one, so several captions can come from one byte.
        if (flags & flag.bit) captions.emplace_back(flag.caption);
    }
    return captions;
}

bool LocalSide(std::uint8_t flags) {
    return (flags & model_format::kLocalSideFlag) != 0;
}

std::vector<MethodForValue> MethodsByInterpolationValue() {
    std::vector<MethodForValue> methods;
    // These five values are asked about under their own names; the empty text after them stands
    // for all the rest.
    for (const char* value : {"0", "1", "2", "3", "4"}) methods.push_back(Describe(value, value));
    // Any other number, text or no value at all.
    methods.push_back(Describe("other", ""));
    return methods;
}

}  // namespace udm
