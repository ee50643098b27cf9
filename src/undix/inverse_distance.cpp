#include <cmath>

#include "interpolation.hpp"

namespace undix {

namespace {

// Within this distance on both axes a point is taken to lie on the node.
constexpr double kCoincidence = 0.00001;

// The point's distances from node (row, column) along the rows and columns.
double RowDistance(const NodeGrid& grid, GridPoint input, std::int64_t row) {
    return std::fabs(input.row - grid.RowCoordinate(row));
}
double ColumnDistance(const NodeGrid& grid, GridPoint input, std::int64_t column) {
    return std::fabs(input.column - grid.ColumnCoordinate(column));
}
bool Coincide(double dy, double dx) {
    return dy <= kCoincidence && dx <= kCoincidence;
}

// A point on a node takes that node's value and no weight from the other
// corners, which then need no value: the node whose grid lines the point
// lies on (as for every method), else the first corner within the
// coincidence distance that has a value, or 32767.
double OnANode(const NodeGrid& grid, GridPoint input, const Cell& cell,
               const std::int64_t (&nodeRow)[4], const std::int64_t (&nodeColumn)[4],
               const std::int16_t (&raw)[4]) {
    const Cell onLines = OnGridLines(grid, input, cell);
    if (onLines.rowFraction == 0 && onLines.columnFraction == 0) {
        const std::int16_t node = grid.Raw(onLines.kr, onLines.kc);
        if (node != kNoValue && std::trunc(grid.Scaled(node)) != kNoValue) {
            return grid.Scaled(node);
        }
    }
    for (int n = 0; n < 4; ++n) {
        if (raw[n] == kNoValue || !Coincide(RowDistance(grid, input, nodeRow[n]),
                                            ColumnDistance(grid, input, nodeColumn[n]))) {
            continue;
        }
        double z = grid.Scaled(raw[n]);
        if (std::trunc(z) != kNoValue) return z;
    }
    return kNoValue;
}

}  // namespace

double InterpolateInverseDistance(const NodeGrid& grid, GridPoint input) {
    const Cell cell = LocateCell(grid, input);
    const std::int64_t kr = cell.kr, kc = cell.kc;
    const std::int64_t nodeRow[4] = {kr, kr, kr + 1, kr + 1};
    const std::int64_t nodeColumn[4] = {kc, kc + 1, kc, kc + 1};
    std::int16_t raw[4];
    for (int n = 0; n < 4; ++n) raw[n] = grid.Raw(nodeRow[n], nodeColumn[n]);
    if (AnyNoValue(raw)) return OnANode(grid, input, cell, nodeRow, nodeColumn, raw);

    double weightedSum = 0, weightSum = 0;
    bool anyNode = false;
    for (int n = 0; n < 4; ++n) {
        double z = grid.Scaled(raw[n]);
        if (std::trunc(z) == kNoValue) continue;
        anyNode = true;
        double dy = RowDistance(grid, input, nodeRow[n]);
        double dx = ColumnDistance(grid, input, nodeColumn[n]);
        if (Coincide(dy, dx)) return z;
        double d = std::sqrt(dy * dy + dx * dx);
        double w = 1 / (d * d);
        weightedSum += w * z;
        weightSum += w;
    }
    if (!anyNode) return kNoValue;
    return weightedSum / (weightSum == 0 ? 1 : weightSum);
}

}  // namespace undix
