// Whether the points of a table sorted into grid order each lie at their own
// node: point k (from 0) at row k div columns, column k mod columns of the
// grid that the first point and the spacings define. A count of points that
// equals rows x columns says nothing of where they lie: a node missing and
// another given twice keep the count, and every later value would then
// serve its neighbour's place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace model_format {

// Two coordinates this close (in the model's units) lie on one grid line:
// the tolerance the import sorts its lines by.
inline constexpr double kLineTolerance = 0.000001;

// The grid a sorted table must fill, from its first point (x1, y1).
struct GridFrame {
    double x1, y1, spacingX, spacingY;
    std::int64_t rows, columns;
};

// How the first point that is not at its node is wrong.
enum class NodeFault {
    OutOfPlace,  // it lies at no node of the grid
    Missing,     // it lies at a later node: the node of its place is not given
    Repeated     // it lies at an earlier node: that node is given twice
};

struct MisplacedNode {
    std::int64_t point;  // from 1, in sorted order
    NodeFault fault;
    std::int64_t row, column;  // the node named: missing, repeated, or the place expected
};

// The first of points 1 to n (four doubles a point, X and Y first, point k
// at points[4k]) that is not at its own node, to within kLineTolerance on
// both axes; nothing when every point is. `points` holds 4 x (n + 1)
// doubles.
std::optional<MisplacedNode> FirstMisplacedNode(std::span<const double> points, std::int64_t n,
                                                const GridFrame& grid);

}  // namespace model_format
