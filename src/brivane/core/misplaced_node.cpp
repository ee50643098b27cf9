/*
 * Turns the first fault that FirstMisplacedNode finds in the point table into one message for the
 * user. A missing or repeated node is known by row and column, which NodePlace turns back into
 * coordinates, while a point out of place is shown with the coordinates stored in the table. Both
 * ways end in Place, so all coordinates in a message have the same form.
 */
#include "misplaced_node.hpp"

#include <span>

#include "model_format.hpp"
#include "numbers.hpp"

namespace brivane {

namespace {

using model_format::GridFrame;
using model_format::MisplacedNode;
using model_format::NodeFault;

// A place as the user reads it: latitude and longitude in degrees (the
// inverse of the decimal-degree conversion), or X and Y in the model's units.
std::string Place(double x, double y, int coordinateType) {
    // x is the longitude and y the latitude, so the text names them in the reverse of the
    // parameter order. A y of 0.7 radians prints as latitude 40.107046.
    if (coordinateType == model_format::kGeographical) {
        constexpr double kDegreesPerRadian = 180 / kPiTwelveDigits;
        return "latitude " + FormatWithPoint(y * kDegreesPerRadian, "0.000000") + ", longitude " +
               FormatWithPoint(x * kDegreesPerRadian, "0.000000") + " degrees";
    }
    return "X " + FormatWithPoint(x, "0.000") + ", Y " + FormatWithPoint(y, "0.000");
}

std::string NodePlace(const GridFrame& grid, std::int64_t row, std::int64_t column,
                      int coordinateType) {
    // Row and column count from 0 at the first point, but the text counts from 1: with x1 = 10 and
    // a spacing of 2, column 3 lies at X 16 and is shown as column 4.
    return Place(grid.x1 + static_cast<double>(column) * grid.spacingX,
                 grid.y1 + static_cast<double>(row) * grid.spacingY, coordinateType) +
           " (row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
           " from the first point)";
}

}  // namespace

std::optional<std::string> MisplacedNodeMessage(const PointTable& points, long n,
                                                const GridFrame& grid, int coordinateType) {
    // Points are numbered from 1, so the view spans n + 1 records, with the unused record 0 in
    // front.
    std::span<const double> table(points.Data(), static_cast<std::size_t>(n + 1) * kFieldsPerPoint);
    std::optional<MisplacedNode> misplaced = model_format::FirstMisplacedNode(table, n, grid);
    if (!misplaced) return std::nullopt;
    const std::string node = NodePlace(grid, misplaced->row, misplaced->column, coordinateType);
    std::string what;
    switch (misplaced->fault) {
        case NodeFault::Missing: what = "The grid's node at " + node + " is missing."; break;
        case NodeFault::Repeated: what = "The node at " + node + " is given twice."; break;
        case NodeFault::OutOfPlace: {
            const long k = static_cast<long>(misplaced->point);
            what = "The point at " +
                   Place(points.At(kFieldX, k), points.At(kFieldY, k), coordinateType) +
                   " lies at no node of the grid that the first point (" +
                   Place(grid.x1, grid.y1, coordinateType) + ") and the spacings define.";
            break;
        }
    }
    return what + " Every node of the grid must be given once, at its place. Nothing was written.";
}

}  // namespace brivane
