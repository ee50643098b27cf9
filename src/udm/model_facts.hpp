// What `udm info` tells about a model file: the model as the calculator
// loads it, the fields its loader reads past, a summary of the values and the
// file's integrity checks.
#pragma once

#include <cstdint>

#include "model_reading.hpp"
#include "value_summary.hpp"

namespace udm {

struct Integrity {
    std::uint16_t computedChecksum = 0;
    bool checksumMatches = false;
    bool lengthMatches = false;
    // Where the last row and column lie by minimum + (n - 1) x spacing.
    double lastRow = 0, lastColumn = 0;
    bool maximaMatch = false;
    bool wholeRows = false;  // the count is a whole number of rows

    bool Sound() const { return checksumMatches && lengthMatches && maximaMatch && wholeRows; }
};

struct ModelFacts {
    undix::CoordinateKind kind = undix::CoordinateKind::Grid;
    undix::Limits limits{};  // as stored: radians or metres
    double rowSpacing = 0, columnSpacing = 0;
    std::int32_t divisor = 1;
    float basevalue = 0;
    std::uint32_t rows = 0, columns = 0, count = 0;
    StoredHeader header;
    ValueSummary values;
    Integrity integrity;
};

// The facts of a model the calculator accepted, in one pass over its values.
ModelFacts GatherFacts(const ReadModel& model);

}  // namespace udm
