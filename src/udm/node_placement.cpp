#include "node_placement.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "display_units.hpp"

namespace udm {

namespace {

// What a coordinate may differ from its decimal value after the trip
// through radians: a few units in the last place of a double when the
// import used the exact pi, about 1.3e-10 of the value when it used pi to
// ten digits (3.141592654).
constexpr double kRadianRounding = 1e-9;

// The grids the snapped values are whole multiples of, coarsest first:
// decimal fractions and decimal fractions of an arc-second.
constexpr std::array<double, 16> kDenominators = {
    1, 10, 100, 1e3, 3600, 1e4, 36e3, 1e5, 36e4, 1e6, 36e5, 1e7, 36e6, 1e8, 36e7, 1e9};

}  // namespace

double SnapToDecimal(double value) {
    if (!std::isfinite(value)) return value;
    const double tolerance = kRadianRounding * std::max(std::fabs(value), 1e-3);
    for (double denominator : kDenominators) {
        double snapped = std::round(value * denominator) / denominator;
        if (std::fabs(snapped - value) <= tolerance) return snapped;
    }
    return value;
}

NodePlacement PlaceNodes(const undix::ModelGrid& grid) {
    const bool geographical = grid.kind == undix::CoordinateKind::Geodetic;
    auto shown = [&](double stored) {
        return SnapToDecimal(geographical ? Degrees(stored) : stored);
    };
    NodePlacement nodes{};
    nodes.columnStep = shown(grid.columnSpacing);
    nodes.rowStep = shown(grid.rowSpacing);
    nodes.west = shown(grid.limite.columnMin);
    nodes.south = shown(grid.limite.rowMin);
    nodes.east = SnapToDecimal(nodes.west + (grid.columns - 1.0) * nodes.columnStep);
    nodes.north = SnapToDecimal(nodes.south + (grid.Rows() - 1.0) * nodes.rowStep);
    return nodes;
}

double StepReaching(double from, double to, double direction, std::uint32_t intervals,
                    double step) {
    constexpr int kMostUnits = 16;
    double tried = step;
    for (int unit = 0; unit <= kMostUnits; ++unit) {
        double reached = from + direction * (tried * intervals);
        if (direction * (reached - to) >= 0) return tried;
        tried = std::nextafter(tried, HUGE_VAL);
    }
    return step;
}

}  // namespace udm
