// What the first three writer calls collect about a model.
#pragma once

#include <cstdint>
#include <string>

#include "model_format.hpp"

namespace cardelle {

using model_format::kGeographical;
using model_format::kGrid;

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
