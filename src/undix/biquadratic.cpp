#include "interpolation.hpp"

namespace undix {

double InterpolateBiquadratic(const NodeGrid& grid, GridPoint input) {
    auto [kr, kc, rowFraction, columnFraction] = LocateCell(grid, input);
    // raw[a + 1][b + 1] is the node at row kr + a, column kc + b.
    std::int16_t raw[3][3];
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) raw[a + 1][b + 1] = grid.Raw(kr + a, kc + b);
    }
    for (const auto& row : raw) {
        if (AnyNoValue(row)) return kNoValue;
    }
    auto z = [&](int a, int b) { return grid.Scaled(raw[a + 1][b + 1]); };
    const double t = columnFraction, u = rowFraction;  // the polynomial's variables

    double a0 = z(0, 0);
    double a1 = (z(0, 1) - z(0, -1)) / 2;
    double a2 = (z(1, 0) - z(-1, 0)) / 2;
    double a3 = (z(1, 1) - z(1, -1) + z(-1, -1) - z(-1, 1)) / 4;
    double a4 = (z(0, -1) + z(0, 1)) / 2 - z(0, 0);
    double a5 = (z(1, 0) + z(-1, 0)) / 2 - z(0, 0);
    double a6 = (z(0, -1) - z(0, 1)) / 2 + (z(1, 1) - z(1, -1) - z(-1, -1) + z(-1, 1)) / 4;
    double a7 = (z(-1, 0) - z(1, 0)) / 2 + (z(1, -1) + z(1, 1) - z(-1, 1) - z(-1, -1)) / 4;
    double a8 = z(0, 0) - (z(0, -1) + z(1, 0) + z(0, 1) + z(-1, 0)) / 2 +
                (z(1, -1) + z(1, 1) + z(-1, 1) + z(-1, -1)) / 4;
    return a0 + a1 * t + a2 * u + a3 * t * u + a4 * t * t + a5 * u * u + a6 * t * u * u +
           a7 * t * t * u + a8 * t * t * u * u;
}

}  // namespace undix
