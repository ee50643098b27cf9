/*
 * Brings the stored figures of a model into the units and names shown to people and programs. A
 * grid model's figures are passed on as they are, while any other kind is taken to hold radians
 * and is converted by Degrees.
 */
#include "display_units.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace udm {

DisplayExtent ExtentForDisplay(const ModelFacts& facts) {
    const undix::Limits& l = facts.limits;
    if (facts.kind == undix::CoordinateKind::Grid) {
        return {l.rowMin, l.rowMax, l.columnMin, l.columnMax, facts.rowSpacing, facts.columnSpacing,
                "metre"};
    }
    return {Degrees(l.rowMin),
            Degrees(l.rowMax),
            Degrees(l.columnMin),
            Degrees(l.columnMax),
            Degrees(facts.rowSpacing),
            Degrees(facts.columnSpacing),
            "degree"};
}

double Degrees(double radians) {
    return radians * (180 / std::numbers::pi);
}

std::string Sexagesimal(double degrees) {
    // Infinity and NaN have no digits to split, so a dash stands for them.
    if (!std::isfinite(degrees)) return "-";
    // Rounded once, in thousandths of a second, so 59.9996" carries into the minutes.
    double thousandths = std::round(std::fabs(degrees) * 3600e3);
    // Whole thousandths are split from the top down: 0.05 degrees is 180000, which gives 0
    // degrees, 3 minutes and 0 seconds, printed as 0d03'00.000".
    double whole = std::floor(thousandths / 3600e3);
    double minutes = std::floor((thousandths - whole * 3600e3) / 60e3);
    double seconds = (thousandths - whole * 3600e3 - minutes * 60e3) / 1e3;
    char text[64];
    std::snprintf(text, sizeof text, "%s%.0fd%02.0f'%06.3f\"", degrees < 0 ? "-" : "", whole,
                  minutes, seconds);
    return text;
}

const char* StoredUnitsName(std::int32_t divisor) {
    switch (divisor) {
        case 1000: return "mm";
        case 100: return "cm";
        default: return "m";
    }
}

std::optional<double> InverseFlattening(const Ellipsoid& ellipsoid) {
    // A flattening of 0 would divide by zero.
    if (ellipsoid.flattening == 0) return std::nullopt;
    return 1 / ellipsoid.flattening;
}

double NoValueShare(const ModelFacts& facts) {
    // The cast comes before the division, which in integers would cut the share down to 0 or 1.
    return static_cast<double>(facts.values.noValueNodes) / facts.count;
}

}  // namespace udm
