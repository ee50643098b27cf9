#include "interpolation.hpp"

namespace undix {

namespace {

// raw[a + 1][b + 1] is the node at row kr + a, column kc + b.
using Stencil = std::int16_t[3][3];

void ReadStencil(const NodeGrid& grid, const Cell& cell, Stencil& raw) {
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) raw[a + 1][b + 1] = grid.Raw(cell.kr + a, cell.kc + b);
    }
}

bool AnyNoValue(const Stencil& raw) {
    for (const auto& row : raw) {
        if (undix::AnyNoValue(row)) return true;
    }
    return false;
}

// On a grid line the nodes off it carry no weight and need no value; false
// when a node that carries weight has none.
bool ClearWeightless(const Cell& cell, Stencil& raw) {
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) {
            if (!undix::ClearWeightless(cell, a, b, raw[a + 1][b + 1])) return false;
        }
    }
    return true;
}

double Surface(const NodeGrid& grid, const Cell& cell, const Stencil& raw) {
    auto z = [&](int a, int b) { return grid.Scaled(raw[a + 1][b + 1]); };
    const double t = cell.columnFraction, u = cell.rowFraction;  // the polynomial's variables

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

}  // namespace

double InterpolateBiquadratic(const NodeGrid& grid, GridPoint input) {
    Cell cell = LocateCell(grid, input);
    Stencil raw;
    ReadStencil(grid, cell, raw);
    if (!AnyNoValue(raw)) return Surface(grid, cell, raw);
    cell = OnGridLines(grid, input, cell);
    ReadStencil(grid, cell, raw);
    return ClearWeightless(cell, raw) ? Surface(grid, cell, raw) : kNoValue;
}

}  // namespace undix
