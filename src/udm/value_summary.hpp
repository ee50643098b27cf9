// One pass over a model's stored values: the empty nodes, the range of the
// others and the byte sum the checksum covers.
#pragma once

#include <cstdint>
#include <optional>

#include "model_file.hpp"

namespace udm {

// Separations in metres over the nodes with a value.
struct SeparationRange {
    double minimum = 0, maximum = 0, mean = 0;
};

struct ValueSummary {
    std::uint64_t noValueNodes = 0;
    std::optional<SeparationRange> range;  // nothing when every node is empty
    std::uint16_t byteSum = 0;             // of the values' bytes, modulo 65536
};

// Scales as the calculator does: value / divisor + basevalue.
ValueSummary SummarizeValues(const undix::ModelGrid& model);

}  // namespace udm
