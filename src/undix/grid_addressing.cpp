#include "grid_addressing.hpp"

#include <cmath>
#include <limits>

namespace undix {

Cell LocateCell(const NodeGrid& grid, GridPoint input) {
    double qc = (input.column - grid.Extent().columnMin) / grid.ColumnSpacing();
    double qr = (input.row - grid.Extent().rowMin) / grid.RowSpacing();
    std::int64_t kc = CellIndex(qc, grid.LastColumn());
    std::int64_t kr = CellIndex(qr, grid.LastRow());
    return {kr, kc, qr - static_cast<double>(kr), qc - static_cast<double>(kc)};
}

namespace {

// A few units in the last place of the coordinates that give a node's
// position and the point's.
constexpr double kLinePlaces = 8 * std::numeric_limits<double>::epsilon();

// Along one axis: moves (node, fraction) onto the node at `node` or
// `node + 1` when `x` lies on its line.
void OntoLine(double x, double min, double spacing, std::int64_t lastNode, std::int64_t& node,
              double& fraction) {
    for (std::int64_t candidate : {node, node + 1}) {
        if (candidate > lastNode) break;
        double offset = static_cast<double>(candidate) * spacing;
        double line = min + offset;
        if (std::fabs(x - line) <=
            kLinePlaces * (std::fabs(x) + std::fabs(min) + std::fabs(offset))) {
            node = candidate;
            fraction = 0;
            return;
        }
    }
}

}  // namespace

Cell OnGridLines(const NodeGrid& grid, GridPoint input, Cell cell) {
    OntoLine(input.column, grid.Extent().columnMin, grid.ColumnSpacing(), grid.LastColumn(),
             cell.kc, cell.columnFraction);
    OntoLine(input.row, grid.Extent().rowMin, grid.RowSpacing(), grid.LastRow(), cell.kr,
             cell.rowFraction);
    return cell;
}

}  // namespace undix
