#include "point_placement.hpp"

#include <cmath>
#include <numbers>

namespace undix {

namespace {

// One turn in the units of a geographical model's limits, radians.
constexpr double kTurn = 2 * std::numbers::pi;

// The maximum that a point may reach along one axis: the model's, unless it
// announces more than the nodes cover; then the last node's coordinate, as
// beyond it no node surrounds a point.
double ServedMaximum(double min, double max, double spacing, std::uint32_t nodes) {
    double lastNode = min + (nodes - 1.0) * spacing;
    return lastNode + kInsideTolerance < max ? lastNode : max;
}

Limits ServedExtent(const ModelGrid& model) {
    Limits served = model.limite;
    served.rowMax = ServedMaximum(served.rowMin, served.rowMax, model.rowSpacing, model.Rows());
    served.columnMax =
        ServedMaximum(served.columnMin, served.columnMax, model.columnSpacing, model.columns);
    return served;
}

}  // namespace

GridPoint PointFromPair(CoordinateKind kind, double first, double second) {
    if (kind == CoordinateKind::Geodetic) return {first, second};  // latitude, longitude
    return {second, first};                                        // easting, northing
}

PointPlacement::PointPlacement(const ModelGrid& model)
    : served_(ServedExtent(model)),
      wraps_(model.kind == CoordinateKind::Geodetic &&
             model_format::AreRadianLimits(model.limite.rowMin, model.limite.rowMax,
                                           model.limite.columnMin, model.limite.columnMax)) {}

bool PointPlacement::PlaceTurnsAway(GridPoint& point) const {
    // The most turns that leave the longitude at or below the served maximum.
    double turns = std::floor((served_.columnMax + kInsideTolerance - point.column) / kTurn);
    if (!std::isfinite(turns) || turns == 0) return false;
    GridPoint moved{point.row, point.column + turns * kTurn};
    if (!IsInside(moved)) return false;
    point = moved;
    return true;
}

double SeparationAt(const NodeGrid& grid, const PointPlacement& placement,
                    InterpolationMethod method, GridPoint point) {
    return placement.Place(point) ? method(grid, point) : kNoValue;
}

}  // namespace undix
