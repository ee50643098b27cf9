#include "interpolation.hpp"

namespace undix {

double InterpolateBilinear(const NodeGrid& grid, GridPoint input) {
    auto [kr, kc, rowFraction, columnFraction] = LocateCell(grid, input);
    const std::int16_t raw[4] = {grid.Raw(kr, kc), grid.Raw(kr, kc + 1), grid.Raw(kr + 1, kc),
                                 grid.Raw(kr + 1, kc + 1)};
    if (AnyNoValue(raw)) return kNoValue;
    double z0 = grid.Scaled(raw[0]), z1 = grid.Scaled(raw[1]);
    double z2 = grid.Scaled(raw[2]), z3 = grid.Scaled(raw[3]);
    double t = (input.column - grid.ColumnCoordinate(kc)) / grid.ColumnSpacing();
    double u = (input.row - grid.RowCoordinate(kr)) / grid.RowSpacing();
    return (1 - t) * (1 - u) * z0 + t * (1 - u) * z1 + t * u * z3 + (1 - t) * u * z2;
}

}  // namespace undix
