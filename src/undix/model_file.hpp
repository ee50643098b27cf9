// The loaded form of a geoid model file (*.UDM); model_format.hpp gives the
// file's layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model_format.hpp"
#include "model_header.hpp"
#include "model_refusal.hpp"
#include "model_values.hpp"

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
    ModelValues values;  // value i (1-based) at values[i - 1]

    std::uint32_t Rows() const { return count / columns; }
};

// What a reader that tells about the file learns beside the model: every
// header field, the checksum field after the values and the file's length.
struct ModelFileFields : model_format::ModelHeader {
    std::uint16_t storedChecksum = 0;
    std::uint64_t fileLength = 0;
};

// Loads the model file at `path` into `model`, and, where `fields` is given,
// the file's other fields into it, all from the one open file. Returns
// ModelRefusal::None, or why the file gives no model (ReportCodeFor tells the
// report).
ModelRefusal LoadModel(const std::string& path, ModelGrid& model,
                       ModelFileFields* fields = nullptr);

}  // namespace undix
