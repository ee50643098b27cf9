// A model written by Cardelle from fuzzed points, loaded back by the
// calculator's loader, must give back what was written: its kind, extent,
// spacings, base value, columns and count exactly, and every separation to
// the nearest unit of its units code.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "cardelle.h"
#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "model_file.hpp"
#include "model_format.hpp"

namespace {

constexpr int kMostRows = 16;
constexpr int kMostColumns = 16;
constexpr double kNoValueSeparation = 32767;
constexpr double kLargestScaled = 32766;  // the stored values run from -32767 to 32766
constexpr double kExcludedMark = 32767;
constexpr std::int16_t kUnitsCodes[] = {1, 2, 4};

struct Model {
    std::int16_t coordinateType, unitsCode, flags;
    std::int32_t rows, n;
    double x1, y1, xn, yn, spacingX, spacingY, offset;
    std::vector<double> points;  // 4 doubles per point, points 1 to n

    double Separation(std::int32_t k) const { return points[4 * static_cast<std::size_t>(k) + 2]; }
    double Scale() const { return unitsCode == 1 ? 1000 : unitsCode == 2 ? 100 : 1; }
};

// A separation near the base value, so that most fit, or any finite number,
// or none.
double SeparationFrom(FuzzedDataProvider& input, const Model& model) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: return kNoValueSeparation;
        case 1: return input.ConsumeFloatingPoint<double>();
        default: {
            const double units = input.ConsumeIntegralInRange(-33000, 33000) +
                                 input.ConsumeProbability<double>() - 0.5;
            return static_cast<double>(static_cast<float>(model.offset)) + units / model.Scale();
        }
    }
}

Model ModelFrom(FuzzedDataProvider& input) {
    Model m{};
    m.coordinateType = input.ConsumeBool() ? 1 : 2;
    m.unitsCode = input.PickValueInArray(kUnitsCodes);
    m.flags = input.ConsumeIntegral<std::int16_t>();
    m.rows = input.ConsumeIntegralInRange(1, kMostRows);
    const std::int32_t columns = input.ConsumeIntegralInRange(1, kMostColumns);
    // Mostly rows x columns points, as the import hands over; now and then
    // a few more, which the writer refuses.
    m.n = m.rows * columns + (input.ConsumeBool() ? 0 : input.ConsumeIntegralInRange(0, 3));
    m.x1 = input.ConsumeFloatingPoint<double>();
    m.y1 = input.ConsumeFloatingPoint<double>();
    // The calculator takes only positive spacings, and the import gives no other.
    const double least = std::numeric_limits<double>::denorm_min();
    m.spacingX = input.ConsumeFloatingPointInRange(least, std::numeric_limits<double>::max());
    m.spacingY = input.ConsumeFloatingPointInRange(least, std::numeric_limits<double>::max());
    // The last point where the counts put it, or anywhere.
    const bool anywhere = input.ConsumeBool();
    m.xn = anywhere ? input.ConsumeFloatingPoint<double>() : m.x1 + (columns - 1) * m.spacingX;
    m.yn = anywhere ? input.ConsumeFloatingPoint<double>() : m.y1 + (m.rows - 1) * m.spacingY;
    m.offset = input.ConsumeFloatingPoint<double>();
    m.points.assign(4 * (static_cast<std::size_t>(m.n) + 1), 0.0);
    for (std::int32_t k = 1; k <= m.n; ++k) {
        // Every point at its own node, as the import hands them over.
        m.points[4 * static_cast<std::size_t>(k)] = m.x1 + ((k - 1) % columns) * m.spacingX;
        m.points[4 * static_cast<std::size_t>(k) + 1] = m.y1 + ((k - 1) / columns) * m.spacingY;
        m.points[4 * static_cast<std::size_t>(k) + 2] = SeparationFrom(input, m);
        m.points[4 * static_cast<std::size_t>(k) + 3] = input.ConsumeBool() ? kExcludedMark : 0;
    }
    return m;
}

std::int32_t Write(const Model& m, const char* file) {
    std::int32_t result = WriteHeaderFileUDM(file);
    if (result == CARDELLE_OK) result = WriteBodyFileUDM(file, m.flags, m.n);
    if (result == CARDELLE_OK) {
        result = WriteCoordTypeFileUDM(file, m.coordinateType, m.unitsCode, m.x1, m.y1, m.xn, m.yn,
                                       m.spacingX, m.spacingY, m.offset, m.rows, m.n, "WGS 1984",
                                       6378137.0, 1 / 298.257223563);
    }
    if (result == CARDELLE_OK) result = WritePtsFileUDM(file, m.points.data(), m.n, m.offset);
    return result;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The count of nodes from `first` to `last` at `spacing` is `count`, to half
// a spacing.
bool Spans(double first, double last, double spacing, std::int32_t count) {
    return std::fabs((last - first) / spacing - (count - 1.0)) <= 0.5;
}

// The writer may refuse a model only for an offset beyond a float's range, an
// extent of more cells than the calculator indexes, a point count that is not
// rows x columns, a last point the counts do not put there, geographical
// limits that are no radians, or a separation that does not fit once scaled.
void CheckRefusal(const Model& m, std::int32_t result) {
    if (result == CARDELLE_BAD_ARGUMENT) {
        const bool counted = m.n % m.rows == 0 && Spans(m.x1, m.xn, m.spacingX, m.n / m.rows) &&
                             Spans(m.y1, m.yn, m.spacingY, m.rows);
        const bool degrees =
            m.coordinateType == 1 && !model_format::AreRadianLimits(m.y1, m.yn, m.x1, m.xn);
        fuzz::Require(!(std::fabs(m.offset) <= std::numeric_limits<float>::max()) ||
                          !model_format::CellsFitTheIndex(m.x1, m.xn, m.spacingX) ||
                          !model_format::CellsFitTheIndex(m.y1, m.yn, m.spacingY) || !counted ||
                          degrees,
                      "only an offset beyond a float, too many cells, counts that disagree or "
                      "geographical limits beyond radians are a bad argument");
        return;
    }
    fuzz::Require(result == CARDELLE_VALUE_TOO_LARGE, "the model is written");
    const double base = static_cast<float>(m.offset);
    bool tooLarge = false;
    for (std::int32_t k = 1; k <= m.n; ++k) {
        const double s = m.Separation(k);
        tooLarge |=
            s != kNoValueSeparation && !(std::fabs((s - base) * m.Scale()) < kLargestScaled);
    }
    fuzz::Require(tooLarge, "only a separation that does not fit is too large");
}

void CheckValues(const Model& m, const undix::ModelGrid& grid) {
    const double base = grid.basevalue;
    for (std::int32_t k = 1; k <= m.n; ++k) {
        const double written = m.Separation(k);
        const std::int16_t stored = grid.values[static_cast<std::size_t>(k) - 1];
        if (written == kNoValueSeparation) {
            fuzz::Require(stored == undix::kNoValue, "no value reads back as no value");
            continue;
        }
        fuzz::Require(stored != undix::kNoValue, "a value reads back as a value");
        const double back = stored / static_cast<double>(grid.divisor) + base;
        // Half a unit, and what double arithmetic loses at the numbers' size.
        const double slack = 1e-12 * std::max({1.0, std::fabs(written), std::fabs(base)});
        fuzz::Require(std::fabs(back - written) <= 0.5 / m.Scale() + slack,
                      "a separation reads back to the nearest unit");
    }
}

void CheckModel(const Model& m, const undix::ModelGrid& grid) {
    const bool geographical = m.coordinateType == 1;
    fuzz::Require(
        grid.kind == (geographical ? undix::CoordinateKind::Geodetic : undix::CoordinateKind::Grid),
        "the coordinate type reads back");
    fuzz::Require(SameBits(grid.limite.rowMin, m.y1) && SameBits(grid.limite.rowMax, m.yn) &&
                      SameBits(grid.limite.columnMin, m.x1) &&
                      SameBits(grid.limite.columnMax, m.xn),
                  "the extent reads back");
    fuzz::Require(SameBits(grid.rowSpacing, m.spacingY) && SameBits(grid.columnSpacing, m.spacingX),
                  "the spacings read back");
    fuzz::Require(grid.divisor == m.Scale(), "the units read back");
    fuzz::Require(SameBits(grid.basevalue, static_cast<float>(m.offset)),
                  "the base value reads back");
    fuzz::Require(grid.columns == static_cast<std::uint32_t>(m.n / m.rows) &&
                      grid.count == static_cast<std::uint32_t>(m.n),
                  "the columns and the count read back");
    CheckValues(m, grid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Model model = ModelFrom(input);
    const std::string& file = fuzz::ModelFilePath();
    const std::int32_t result = Write(model, file.c_str());
    if (result != CARDELLE_OK) {
        CheckRefusal(model, result);
        return 0;
    }
    undix::ModelGrid grid;
    fuzz::Require(undix::LoadModel(file, grid) == undix::ModelRefusal::None,
                  "the written model loads");
    CheckModel(model, grid);
    return 0;
}
