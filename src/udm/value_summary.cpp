#include "value_summary.hpp"

#include <algorithm>
#include <limits>

#include "model_format.hpp"

namespace udm {

namespace {

// Raw figures first: whole numbers keep the pass exact; they are scaled once
// at the end.
struct RawTotals {
    std::uint64_t noValueNodes = 0;
    std::uint64_t byteSum = 0;
    std::int64_t sum = 0;  // of every stored value, the no-value marks too
    std::int16_t lowest = std::numeric_limits<std::int16_t>::max();
    std::int16_t highest = std::numeric_limits<std::int16_t>::min();
};

// Values per block: few enough for 32-bit sums. Each figure has a loop of its
// own over the block, which stays in the cache: simple loops the compiler
// runs on vector units, for models of hundreds of millions of nodes.
constexpr std::size_t kBlockValues = 32768;

void AccumulateBlock(undix::NodeValues values, std::size_t start, std::size_t end,
                     RawTotals& totals) {
    std::uint32_t byteSum = 0, noValueNodes = 0;
    std::int32_t sum = 0;
    std::int16_t lowest = totals.lowest, highest = totals.highest;
    for (std::size_t i = start; i < end; ++i) {
        auto bits = static_cast<std::uint16_t>(values[i]);
        byteSum += (bits & 0xFFu) + (bits >> 8);
    }
    for (std::size_t i = start; i < end; ++i) sum += values[i];
    for (std::size_t i = start; i < end; ++i) noValueNodes += values[i] == model_format::kNoValue;
    // The no-value mark is the highest value there is: it never lowers the minimum.
    for (std::size_t i = start; i < end; ++i) lowest = std::min(lowest, values[i]);
    // One above each value, wrapping round: the mark becomes the lowest of
    // all and never raises the maximum.
    std::int16_t highestPlusOne = static_cast<std::int16_t>(highest + 1);
    for (std::size_t i = start; i < end; ++i) {
        highestPlusOne = std::max(highestPlusOne, static_cast<std::int16_t>(values[i] + 1));
    }
    highest = static_cast<std::int16_t>(highestPlusOne - 1);
    totals.byteSum += byteSum;
    totals.sum += sum;
    totals.noValueNodes += noValueNodes;
    totals.lowest = lowest;
    totals.highest = highest;
}

RawTotals Accumulate(const undix::ModelGrid& model) {
    RawTotals totals;
    const undix::NodeValues values = model.values.View();
    const std::size_t count = values.size();
    for (std::size_t start = 0; start < count; start += kBlockValues) {
        AccumulateBlock(values, start, std::min(count, start + kBlockValues), totals);
    }
    // The marks were summed with the values.
    totals.sum -= static_cast<std::int64_t>(totals.noValueNodes) * model_format::kNoValue;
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
