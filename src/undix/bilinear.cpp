#include "grid_addressing.hpp"

namespace undix {

double InterpolateBilinear(std::uint32_t rows, std::uint32_t columns, double columnSpacing,
                           double rowSpacing, float basevalue, std::int32_t divisor, Limits limite,
                           GridPoint input, std::span<const std::int16_t> values) {
    NodeGrid grid(rows, columns, columnSpacing, rowSpacing, basevalue, divisor, limite, values);
    auto [kr, kc, rowFraction, columnFraction] = LocateCell(grid, input);
    const std::int16_t raw[4] = {grid.Raw(kr, kc), grid.Raw(kr, kc + 1), grid.Raw(kr + 1, kc),
                                 grid.Raw(kr + 1, kc + 1)};
    if (AnyNoValue(raw)) return kNoValue;
    double z0 = grid.Scaled(raw[0]), z1 = grid.Scaled(raw[1]);
    double z2 = grid.Scaled(raw[2]), z3 = grid.Scaled(raw[3]);
    double t = (input.column - grid.ColumnCoordinate(kc)) / columnSpacing;
    double u = (input.row - grid.RowCoordinate(kr)) / rowSpacing;
    return (1 - t) * (1 - u) * z0 + t * (1 - u) * z1 + t * u * z3 + (1 - t) * u * z2;
}

}  // namespace undix
