#include <cmath>

#include "interpolation.hpp"

namespace undix {

namespace {

// Within this distance on both axes a point is taken to lie on the node.
constexpr double kCoincidence = 0.00001;

}  // namespace

double InterpolateInverseDistance(const NodeGrid& grid, GridPoint input) {
    auto [kr, kc, rowFraction, columnFraction] = LocateCell(grid, input);
    const std::int64_t nodeRow[4] = {kr, kr, kr + 1, kr + 1};
    const std::int64_t nodeColumn[4] = {kc, kc + 1, kc, kc + 1};
    std::int16_t raw[4];
    for (int n = 0; n < 4; ++n) raw[n] = grid.Raw(nodeRow[n], nodeColumn[n]);
    if (AnyNoValue(raw)) return kNoValue;

    double weightedSum = 0, weightSum = 0;
    bool anyNode = false;
    for (int n = 0; n < 4; ++n) {
        double z = grid.Scaled(raw[n]);
        if (std::trunc(z) == kNoValue) continue;
        anyNode = true;
        double dy = std::fabs(input.row - grid.RowCoordinate(nodeRow[n]));
        double dx = std::fabs(input.column - grid.ColumnCoordinate(nodeColumn[n]));
        if (dy <= kCoincidence && dx <= kCoincidence) return z;
        double d = std::sqrt(dy * dy + dx * dx);
        double w = 1 / (d * d);
        weightedSum += w * z;
        weightSum += w;
    }
    if (!anyNode) return kNoValue;
    return weightedSum / (weightSum == 0 ? 1 : weightSum);
}

}  // namespace undix
