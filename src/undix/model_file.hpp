// The loaded form of a geoid model file (*.UDM); model_format.hpp gives the
// file's layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model_format.hpp"
#include "model_refusal.hpp"

namespace undix {

using model_format::kInsideTolerance;
using model_format::kNoValue;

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
    std::vector<std::int16_t> values;  // value i (1-based) at values[i - 1]

    std::uint32_t Rows() const { return count / columns; }
};

// Loads the model file at `path` into `model`. Returns ModelRefusal::None, or
// why the file gives no model (ReportCodeFor tells the report).
ModelRefusal LoadModel(const std::string& path, ModelGrid& model);

}  // namespace undix
