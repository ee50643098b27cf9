#include "node_placement.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "display_units.hpp"

namespace udm {

namespace {

// The pi an import may have turned degrees into radians with: the exact one,
// or pi to twelve or ten digits (3.14159265359, 3.141592654), which leave a
// degree value off by a part in 1e13 or 1e10.
constexpr double kPiUsed[] = {std::numbers::pi, 3.14159265359, 3.141592654};

// What a value may differ from its decimal after the trip through radians
// with the pi the import used: rounding, a part in 1e12 of it.
constexpr double kRounding = 1e-12;

// The grids the snapped values are whole multiples of, coarsest first:
// decimal fractions and decimal fractions of an arc-second.
constexpr std::array<double, 16> kDenominators = {1,    10,  100,  1e3, 3600, 1e4, 36e3, 1e5,
                                                  36e4, 1e6, 36e5, 1e7, 36e6, 1e8, 36e7, 1e9};

// How far a step may grow to reach the far node in a reader's sum: a
// trillionth of it, well below a millimetre over the whole grid.
constexpr double kMostStepChange = 1e-12;
constexpr int kMostAttempts = 64;
constexpr double kMarginUnits = 4;

}  // namespace

double SnapToDecimal(double value) {
    if (!std::isfinite(value)) return value;
    for (double denominator : kDenominators) {
        for (double pi : kPiUsed) {
            const double degrees = value * (std::numbers::pi / pi);
            const double snapped = std::round(degrees * denominator) / denominator;
            if (std::fabs(snapped - degrees) <= kRounding * std::max(std::fabs(degrees), 1.0)) {
                return snapped;
            }
        }
    }
    return value;
}

NodePlacement PlaceNodes(const undix::ModelGrid& grid) {
    const bool geographical = grid.kind == undix::CoordinateKind::Geodetic;
    // Metres are stored as given; only degrees come back through radians.
    auto shown = [&](double stored) {
        return geographical ? SnapToDecimal(Degrees(stored)) : stored;
    };
    NodePlacement nodes{};
    nodes.columnStep = shown(grid.columnSpacing);
    nodes.rowStep = shown(grid.rowSpacing);
    nodes.west = shown(grid.limite.columnMin);
    nodes.south = shown(grid.limite.rowMin);
    nodes.east = nodes.west + (grid.columns - 1.0) * nodes.columnStep;
    nodes.north = nodes.south + (grid.Rows() - 1.0) * nodes.rowStep;
    if (geographical) {
        nodes.east = SnapToDecimal(nodes.east);
        nodes.north = SnapToDecimal(nodes.north);
    }
    return nodes;
}

double StepReaching(double from, double to, double direction, std::uint32_t intervals,
                    double step) {
    // A few units in the far node's last place beyond it: a reader turns
    // both the node and the edge to radians, each its own way.
    const double beyond =
        to + direction * kMarginUnits * (std::nextafter(std::fabs(to), HUGE_VAL) - std::fabs(to));
    auto reaches = [&](double tried) {
        return direction * (from + direction * (tried * intervals) - beyond) >= 0;
    };
    if (intervals == 0 || reaches(step)) return step;
    double tried = std::max(step, direction * (beyond - from) / intervals);
    // Growing by one unit in the last place, then by twice as much each time.
    double increment = std::nextafter(tried, HUGE_VAL) - tried;
    for (int attempt = 0; attempt < kMostAttempts && !reaches(tried); ++attempt) {
        tried += increment;
        increment *= 2;
    }
    return reaches(tried) && tried - step <= kMostStepChange * step ? tried : step;
}

}  // namespace udm
