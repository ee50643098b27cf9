#include "grid_addressing.hpp"

#include <cmath>

namespace undix {

Cell LocateCell(const NodeGrid& grid, GridPoint input) {
    double qc = (input.column - grid.Extent().columnMin) / grid.ColumnSpacing();
    double qr = (input.row - grid.Extent().rowMin) / grid.RowSpacing();
    std::int64_t kc = CellIndex(qc, grid.LastColumn());
    std::int64_t kr = CellIndex(qr, grid.LastRow());
    return {kr, kc, qr - static_cast<double>(kr), qc - static_cast<double>(kc)};
}

}  // namespace undix
