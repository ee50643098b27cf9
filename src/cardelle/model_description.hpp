// What the first three writer calls collect about a model.
#pragma once

#include <cstdint>
#include <string>

namespace cardelle {

constexpr std::int16_t kGeographical = 1;
constexpr std::int16_t kGrid = 2;

struct ModelDescription {
    std::int16_t flags = 0;
    std::int32_t n = 0;
    std::int16_t coordinateType = 0;
    std::int16_t unitsCode = 0;
    double x1 = 0, y1 = 0, xn = 0, yn = 0;
    double spacingX = 0, spacingY = 0;
    std::int32_t rowCount = 0;
    std::string ellipsoidName;
    double semiMajorAxis = 0, flattening = 0;
};

}  // namespace cardelle
