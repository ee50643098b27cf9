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

namespace {

// A point this far from a row or column line, in spacings, lies on it. Far
// above the difference between a node's place and the same coordinate
// converted otherwise (a model whose degrees were turned into radians with
// one value of pi and its spacings with another: some 1.3e-10 of the
// coordinate, at most 1.2e-9 radians, under a tenth of this tolerance on a
// 0.1 degree grid and still below it on a 30 second one), and far below
// the precision of any real coordinate (1e-5 of a 1 minute spacing is 2 cm
// on the ground); a point so near a line differs from its place on the line
// by at most this fraction of a neighbouring node's difference.
constexpr double kLineFraction = 1e-5;

// Along one axis: moves (node, fraction) onto the node at `node` or
// `node + 1` when `x` lies on its line.
void OntoLine(double x, double min, double spacing, std::int64_t lastNode, std::int64_t& node,
              double& fraction) {
    for (std::int64_t candidate : {node, node + 1}) {
        if (candidate > lastNode) break;
        double line = min + static_cast<double>(candidate) * spacing;
        if (std::fabs(x - line) <= kLineFraction * spacing) {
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
