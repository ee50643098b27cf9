/*
 * Checks a sorted table point by point against the node each index calls for, and stops at the
 * first that differs. FirstMisplacedNode makes the comparison; Fault then uses NodeAlong on both
 * axes to find where the failing point does lie. Its verdict relies on every earlier point having
 * passed.
 */
#include "node_places.hpp"

#include <cmath>

namespace model_format {

namespace {

constexpr std::size_t kFieldsPerPoint = 4;

// The node index along one axis at which `coordinate` lies, when it lies at
// one within the tolerance.
std::optional<std::int64_t> NodeAlong(double coordinate, double first, double spacing,
                                      std::int64_t nodes) {
    const double steps = std::round((coordinate - first) / spacing);
    // Written so that NaN, as from a zero spacing, fails too. It must precede the cast, which is
    // undefined for a double out of range.
    if (!(steps >= 0 && steps < static_cast<double>(nodes))) return std::nullopt;
    // With first 10 and spacing 0.5, 11.6 rounds to step 3, but that line is at 11.5, so no node
    // is found.
    if (!(std::fabs(coordinate - (first + steps * spacing)) <= kLineTolerance)) return std::nullopt;
    return static_cast<std::int64_t>(steps);
}

// How point `k` (from 1), not at its own node, is wrong.
MisplacedNode Fault(double x, double y, std::int64_t k, const GridFrame& grid) {
    const std::int64_t place = k - 1;
    const MisplacedNode expected{k, NodeFault::OutOfPlace, place / grid.columns,
                                 place % grid.columns};
    std::optional<std::int64_t> row = NodeAlong(y, grid.y1, grid.spacingY, grid.rows);
    std::optional<std::int64_t> column = NodeAlong(x, grid.x1, grid.spacingX, grid.columns);
    if (!row || !column) return expected;
    const std::int64_t node = *row * grid.columns + *column;
    // Earlier points fill nodes 0 to place - 1. With 3 columns, point 5 has place 4: lying at node
    // 5 it reports row 1, column 1 missing; at node 3, row 1, column 0 repeated.
    if (node > place) return {k, NodeFault::Missing, expected.row, expected.column};
    return {k, NodeFault::Repeated, *row, *column};
}

}  // namespace

std::optional<MisplacedNode> FirstMisplacedNode(std::span<const double> points, std::int64_t n,
                                                const GridFrame& grid) {
    // Keeps the divisions by columns below from dividing by zero.
    if (grid.columns < 1) return MisplacedNode{1, NodeFault::OutOfPlace, 0, 0};
    for (std::int64_t k = 1; k <= n; ++k) {
        const std::int64_t place = k - 1;
        const double x = points[kFieldsPerPoint * static_cast<std::size_t>(k)];
        const double y = points[kFieldsPerPoint * static_cast<std::size_t>(k) + 1];
        const double expectedX =
            grid.x1 + static_cast<double>(place % grid.columns) * grid.spacingX;
        const double expectedY =
            grid.y1 + static_cast<double>(place / grid.columns) * grid.spacingY;
        // The negated form makes a NaN coordinate count as misplaced.
        if (!(std::fabs(x - expectedX) <= kLineTolerance &&
              std::fabs(y - expectedY) <= kLineTolerance)) {
            return Fault(x, y, k, grid);
        }
    }
    return std::nullopt;
}

}  // namespace model_format
