/*
 * Interpolates between the four nodes around a point. When a corner has no value, the cell is
 * fitted to the grid lines the point lies on and tried again, so only a missing corner that
 * carries weight makes the result kNoValue.
 */
#include "interpolation.hpp"

namespace undix {

namespace {

// Corners run row by row: 0 and 1 in row kr, 2 and 3 in row kr + 1.
constexpr int kRowOffset[4] = {0, 0, 1, 1};
constexpr int kColumnOffset[4] = {0, 1, 0, 1};

void ReadCorners(const NodeGrid& grid, const Cell& cell, std::int16_t (&raw)[4]) {
    for (int n = 0; n < 4; ++n) {
        raw[n] = grid.Raw(cell.kr + kRowOffset[n], cell.kc + kColumnOffset[n]);
    }
}

// The point's offsets from the cell's lower-left node, in spacings.
double ColumnOffset(const NodeGrid& grid, GridPoint input, const Cell& cell) {
    return (input.column - grid.ColumnCoordinate(cell.kc)) / grid.ColumnSpacing();
}
double RowOffset(const NodeGrid& grid, GridPoint input, const Cell& cell) {
    return (input.row - grid.RowCoordinate(cell.kr)) / grid.RowSpacing();
}

// The weights add up to 1: t = 0.25 and u = 0.5 give 0.375, 0.125, 0.375 and 0.125 for z0 to z3.
double Weighted(const NodeGrid& grid, const std::int16_t (&raw)[4], double t, double u) {
    double z0 = grid.Scaled(raw[0]), z1 = grid.Scaled(raw[1]);
    double z2 = grid.Scaled(raw[2]), z3 = grid.Scaled(raw[3]);
    return (1 - t) * (1 - u) * z0 + t * (1 - u) * z1 + t * u * z3 + (1 - t) * u * z2;
}

}  // namespace

double InterpolateBilinear(const NodeGrid& grid, GridPoint input) {
    Cell cell = LocateCell(grid, input);
    std::int16_t raw[4];
    ReadCorners(grid, cell, raw);
    if (!AnyNoValue(raw)) {
        return Weighted(grid, raw, ColumnOffset(grid, input, cell), RowOffset(grid, input, cell));
    }
    // On a grid line the corners off it carry no weight and need no value.
    cell = OnGridLines(grid, input, cell);
    // Read again because the cell may have changed.
    ReadCorners(grid, cell, raw);
    for (int n = 0; n < 4; ++n) {
        if (!ClearWeightless(cell, kRowOffset[n], kColumnOffset[n], raw[n])) return kNoValue;
    }
    // An exact 0 keeps rounding from giving the weightless corners a small share.
    double t = cell.columnFraction == 0 ? 0 : ColumnOffset(grid, input, cell);
    double u = cell.rowFraction == 0 ? 0 : RowOffset(grid, input, cell);
    return Weighted(grid, raw, t, u);
}

}  // namespace undix
