#include "value_summary.hpp"

#include <algorithm>

#include "model_format.hpp"

namespace udm {

namespace {

// Raw figures first: whole numbers keep the pass exact and fast; they are
// scaled once at the end.
struct RawTotals {
    std::uint64_t noValueNodes = 0;
    std::uint64_t byteSum = 0;
    std::int64_t sum = 0;
    std::int16_t lowest = 32767, highest = -32768;
};

RawTotals Accumulate(std::span<const std::int16_t> values) {
    RawTotals totals;
    for (std::int16_t value : values) {
        auto bits = static_cast<std::uint16_t>(value);
        totals.byteSum += (bits & 0xFFu) + (bits >> 8);
        if (value == model_format::kNoValue) {
            ++totals.noValueNodes;
            continue;
        }
        totals.sum += value;
        totals.lowest = std::min(totals.lowest, value);
        totals.highest = std::max(totals.highest, value);
    }
    return totals;
}

}  // namespace

ValueSummary SummarizeValues(std::span<const std::int16_t> values, std::int32_t divisor,
                             float basevalue) {
    RawTotals totals = Accumulate(values);
    ValueSummary summary;
    summary.noValueNodes = totals.noValueNodes;
    summary.byteSum = static_cast<std::uint16_t>(totals.byteSum);
    std::uint64_t withValue = values.size() - totals.noValueNodes;
    if (withValue == 0) return summary;
    auto scale = [&](double raw) { return raw / divisor + basevalue; };
    double meanRaw = static_cast<double>(totals.sum) / static_cast<double>(withValue);
    summary.range = SeparationRange{scale(totals.lowest), scale(totals.highest), scale(meanRaw)};
    return summary;
}

}  // namespace udm
