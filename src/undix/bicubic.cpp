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

}  // namespace

double InterpolateBicubic(const NodeGrid& grid, GridPoint input) {
    auto [kr, kc, rowFraction, columnFraction] = LocateCell(grid, input);
    // Node n lies at row kr - 1 + n / 4, column kc - 1 + n % 4.
    std::int16_t raw[16];
    for (int n = 0; n < 16; ++n) raw[n] = grid.Raw(kr - 1 + n / 4, kc - 1 + n % 4);
    if (AnyNoValue(raw)) return kNoValue;

    double cw[4], rw[4];
    SplineWeights(columnFraction, cw);
    // The row weights run the other way: evaluated at 1 - fraction, taken in
    // reverse row order.
    SplineWeights(1 - rowFraction, rw);
    double sum = 0;
    for (int n = 0; n < 16; ++n) {
        double z = grid.Scaled(raw[n]);
        if (std::trunc(z) == kNoValue) return kNoValue;
        sum += cw[n % 4] * rw[3 - n / 4] * z;
    }
    return sum;
}

}  // namespace undix
