// The flags byte decoded beyond the coordinate kind, and the methods the
// calculator runs for each "[Interpolation]" value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace udm {

// The interpolation choices the import recorded ("4 Points", "16 Points",
// "9 Points"); empty when it recorded none.
std::vector<std::string> RecordedInterpolation(std::uint8_t flags);

bool LocalSide(std::uint8_t flags);

struct MethodForValue {
    std::string value;  // "0" to "4", or "other" for any other or a missing value
    std::string key;    // short name for programs: "bilinear", "bicubic", ...
    std::string name;   // for people: "bilinear, 4 points", ...
};

// Asks the calculator's own choice of method, so the table cannot drift from it.
std::vector<MethodForValue> MethodsByInterpolationValue();

}  // namespace udm
