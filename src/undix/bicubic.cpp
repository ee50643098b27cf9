#include <cmath>

#include "interpolation.hpp"

namespace undix {

namespace {

// The four Catmull-Rom weights for the nodes at offsets -1, 0, +1, +2 from a
// fraction s.
void SplineWeights(double s, double (&w)[4]) {
    double s2 = s * s, s3 = s2 * s;
    w[0] = -0.5 * s + s2 - 0.5 * s3;
    w[1] = 1 - 2.5 * s2 + 1.5 * s3;
    w[2] = 0.5 * s + 2 * s2 - 1.5 * s3;
    w[3] = -0.5 * s2 + 0.5 * s3;
}

// Node n lies at row kr - 1 + n / 4, column kc - 1 + n % 4.
void ReadStencil(const NodeGrid& grid, const Cell& cell, std::int16_t (&raw)[16]) {
    for (int n = 0; n < 16; ++n) raw[n] = grid.Raw(cell.kr - 1 + n / 4, cell.kc - 1 + n % 4);
}

double Convolution(const NodeGrid& grid, const Cell& cell, const std::int16_t (&raw)[16]) {
    double cw[4], rw[4];
    SplineWeights(cell.columnFraction, cw);
    // The row weights run the other way: evaluated at 1 - fraction, taken in
    // reverse row order.
    SplineWeights(1 - cell.rowFraction, rw);
    double sum = 0;
    for (int n = 0; n < 16; ++n) {
        double z = grid.Scaled(raw[n]);
        if (std::trunc(z) == kNoValue) return kNoValue;
        sum += cw[n % 4] * rw[3 - n / 4] * z;
    }
    return sum;
}

}  // namespace

double InterpolateBicubic(const NodeGrid& grid, GridPoint input) {
    Cell cell = LocateCell(grid, input);
    std::int16_t raw[16];
    ReadStencil(grid, cell, raw);
    if (!AnyNoValue(raw)) return Convolution(grid, cell, raw);
    // On a grid line the nodes off it carry no weight and need no value.
    cell = OnGridLines(grid, input, cell);
    ReadStencil(grid, cell, raw);
    for (int n = 0; n < 16; ++n) {
        if (!ClearWeightless(cell, n / 4 - 1, n % 4 - 1, raw[n])) return kNoValue;
    }
    return Convolution(grid, cell, raw);
}

}  // namespace undix
