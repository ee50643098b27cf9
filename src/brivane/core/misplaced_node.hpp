// Every point of the sorted table at its own node: the grid's counts agree
// with a node missing and another given twice, and the model would then
// serve every later node with its neighbour's value.
#pragma once

#include <optional>
#include <string>

#include "node_places.hpp"
#include "point_table.hpp"

namespace brivane {

// The message that names the first of points 1 to n that is not at its own
// node of `grid` (missing, repeated or out of place, with its coordinates:
// degrees for a geographical model, the model's units for a grid one);
// nothing when every point is at its node.
std::optional<std::string> MisplacedNodeMessage(const PointTable& points, long n,
                                                const model_format::GridFrame& grid,
                                                int coordinateType);

}  // namespace brivane
