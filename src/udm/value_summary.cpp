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

RawTotals Accumulate(const undix::ModelGrid& model) {
    RawTotals totals;
    for (std::size_t i = 0; i < model.values.size(); ++i) {
        std::int16_t value = model.values[i];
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

ValueSummary SummarizeValues(const undix::ModelGrid& model) {
    RawTotals totals = Accumulate(model);
    ValueSummary summary;
    summary.noValueNodes = totals.noValueNodes;
    summary.byteSum = static_cast<std::uint16_t>(totals.byteSum);
    std::uint64_t withValue = model.values.size() - totals.noValueNodes;
    if (withValue == 0) return summary;
    auto scale = [&](double raw) { return raw / model.divisor + model.basevalue; };
    double meanRaw = static_cast<double>(totals.sum) / static_cast<double>(withValue);
    summary.range = SeparationRange{scale(totals.lowest), scale(totals.highest), scale(meanRaw)};
    return summary;
}

}  // namespace udm
