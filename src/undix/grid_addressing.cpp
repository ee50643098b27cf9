#include "grid_addressing.hpp"

#include <cmath>

namespace undix {

namespace {

// Index of the cell along one axis for the scaled offset q: the floor of q,
// 0 below the minimum (and for a NaN), the last node beyond the grid.
std::int64_t CellIndex(double q, std::int64_t lastNode) {
    if (!(q > 0)) return 0;
    if (q >= static_cast<double>(lastNode)) return lastNode;
    return static_cast<std::int64_t>(q);
}

}  // namespace

Cell LocateCell(const NodeGrid& grid, GridPoint input) {
    double qc = (input.column - grid.Extent().columnMin) / grid.ColumnSpacing();
    double qr = (input.row - grid.Extent().rowMin) / grid.RowSpacing();
    std::int64_t kc = CellIndex(qc, grid.LastColumn());
    std::int64_t kr = CellIndex(qr, grid.LastRow());
    return {kr, kc, qr - static_cast<double>(kr), qc - static_cast<double>(kc)};
}

}  // namespace undix
