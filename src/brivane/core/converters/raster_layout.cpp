#include "raster_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "point_table.hpp"

namespace brivane {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kTurnRadians = 2 * std::numbers::pi;
// Parts of a spacing by which a coordinate may miss a grid line and still be
// on it (the decimal writing of a spacing such as 1/24 of a degree).
constexpr double kOnLine = 1e-6;
// The finest pixel, as a part of the coordinates it lies at: finer, the
// nodes' coordinates could not be told apart in double precision.
constexpr double kFinestPixel = 1e-9;
constexpr double kDegreesPerTurn = 360;
// Longitudes as far as a turn beyond either side of 180 are moved a turn.
constexpr double kFarthestLongitude = 1.5 * kDegreesPerTurn;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The pixel centres along one raster axis, increasing, in raster units.
struct Centres {
    double first, spacing;
    int count;
    bool reversed;  // the raster stores this axis decreasing

    double At(long i) const { return first + static_cast<double>(i) * spacing; }
    double Last() const { return At(count - 1); }
};

Centres CentresOf(double origin, double step, int count) {
    if (step > 0) return {origin + 0.5 * step, step, count, false};
    return {origin + (count - 0.5) * step, -step, count, true};
}

AxisNodes AllOf(const Centres& centres, double unitSize, double shift = 0) {
    return {(centres.first + shift) * unitSize,
            centres.spacing * unitSize,
            centres.count,
            0,
            centres.count,
            centres.reversed,
            centres.count};
}

// The number of distinct columns of a raster that spans a whole turn of
// longitude (a last column repeating the first one aside); nothing when it
// spans less or more.
std::optional<long> DistinctColumnsOfTurn(const Centres& columns, double turn) {
    double perTurn = std::round(turn / columns.spacing);
    if (std::fabs(perTurn * columns.spacing - turn) > kOnLine * columns.spacing) return {};
    auto distinct = static_cast<long>(perTurn);
    if (columns.count == distinct || columns.count == distinct + 1) return distinct;
    return {};
}

// The columns of a whole-turn raster from -180 to +180 degrees: from the
// column on or west of -180 to the one on or east of +180, taken round the
// `distinct` columns of the raster.
AxisNodes AroundTheWorld(const Centres& columns, long distinct, double turn, double unitSize) {
    const double half = turn / 2;
    double startSteps = std::floor((-half - columns.first) / columns.spacing + kOnLine);
    double start = columns.first + startSteps * columns.spacing;
    auto count = static_cast<long>(std::ceil((half - start) / columns.spacing - kOnLine)) + 1;
    long firstIndex = (static_cast<long>(startSteps) % distinct + distinct) % distinct;
    return {start * unitSize, columns.spacing * unitSize, count,        firstIndex,
            distinct,         columns.reversed,           columns.count};
}

// Longitudes served from -180 to +180: a whole turn around the world; a
// grid lying wholly east of +180 a turn to the west, one wholly west of -180
// a turn to the east; any other (one across 180 too) as it lies.
AxisNodes Longitudes(const Centres& columns, double unitSize) {
    const double turn = kTurnRadians / unitSize;
    if (std::optional<long> distinct = DistinctColumnsOfTurn(columns, turn)) {
        return AroundTheWorld(columns, *distinct, turn, unitSize);
    }
    const double onLine = kOnLine * columns.spacing;
    if (columns.first >= turn / 2 - onLine) return AllOf(columns, unitSize, -turn);
    if (columns.Last() <= -turn / 2 + onLine) return AllOf(columns, unitSize, turn);
    return AllOf(columns, unitSize);
}

[[noreturn]] void RefuseHeader(const std::string& path, const std::string& what) {
    throw std::runtime_error("The raster file " + path + " " + what);
}

// The size, origin and pixel size of one axis, as the header declares them:
// at least one pixel, finite numbers, and pixels large enough for their
// coordinates to tell the nodes apart.
void CheckAxis(double origin, double step, int count, const char* axis, const char* size,
               const std::string& path) {
    if (count < 1) {
        RefuseHeader(path, "has " + std::to_string(count) + " " + size +
                               ": a grid needs at least one node each way.");
    }
    if (!std::isfinite(origin)) {
        RefuseHeader(path, "has its origin at " + std::string(axis) + " " + Number(origin) +
                               ": the origin must be a finite number.");
    }
    const std::string pixel = "has a pixel size of " + Number(step) + " along " + axis;
    if (!std::isfinite(step) || step == 0) {
        RefuseHeader(path, pixel + ": a pixel size must be a finite number other than 0.");
    }
    double far = origin + static_cast<double>(count) * step;
    if (!std::isfinite(far)) {
        RefuseHeader(path,
                     pixel + ": its " + std::to_string(count) + " pixels reach beyond any number.");
    }
    double reach = std::fmax(std::fabs(origin), std::fabs(far));
    if (std::fabs(step) < kFinestPixel * reach) {
        RefuseHeader(path, pixel + ", too fine for coordinates of " + Number(reach) +
                               ": its nodes cannot be told apart.");
    }
}

void RefuseRotation(const GeoTransform& t, const std::string& path) {
    if (t[2] == 0 && t[4] == 0) return;
    throw std::runtime_error("The raster file " + path + " is rotated (its geotransform turns by " +
                             Number(t[2]) + " and " + Number(t[4]) +
                             "): only grids whose rows run east-west, north-up or south-up, "
                             "can be read.");
}

bool InDegrees(const Centres& columns, const Centres& rows) {
    auto within = [](double value, double limit) { return std::fabs(value) <= limit; };
    return within(columns.first, 360) && within(columns.Last(), 360) && within(rows.first, 90) &&
           within(rows.Last(), 90);
}

// Radians per unit of a geographic raster; throws for any other.
double AngularUnit(const RasterCrs& crs, const Centres& columns, const Centres& rows,
                   const std::string& path) {
    if (crs.kind == CrsKind::Geographic && crs.unitSize > 0) return crs.unitSize;
    if (InDegrees(columns, rows)) return kRadiansPerDegree;
    throw std::runtime_error("The raster file " + path +
                             " has no coordinate reference system, and its nodes (X " +
                             Number(columns.first) + " to " + Number(columns.Last()) + ", Y " +
                             Number(rows.first) + " to " + Number(rows.Last()) +
                             ") do not lie within 360 degrees of longitude and 90 of latitude: "
                             "its coordinates cannot be read.");
}

void RefuseOtherUnits(const RasterCrs& crs, const std::string& path) {
    if (crs.kind == CrsKind::Other) {
        throw std::runtime_error("The coordinate reference system of the raster file " + path +
                                 " (" + crs.name +
                                 ") is neither geographic nor projected: its coordinates cannot "
                                 "be read.");
    }
    if (crs.kind == CrsKind::Projected && crs.unitSize != 1) {
        throw std::runtime_error("The coordinates of the raster file " + path + " are in " +
                                 crs.unitName + " (" + Number(crs.unitSize) +
                                 " m): only metres can be read for a projected grid.");
    }
}

std::string Gibibytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1u << 30));
    return text;
}

std::string GridSize(const NodePlan& plan) {
    return std::to_string(plan.x.Count()) + " x " + std::to_string(plan.y.Count()) + " nodes (" +
           std::to_string(plan.Count()) + ")";
}

// A geographic grid lies between the poles and spans a turn of longitude at
// most (a last column repeating the first aside), no farther than a turn
// beyond 180 either side; degrees in the messages whatever the unit.
void CheckGeographicExtent(const Centres& columns, const Centres& rows, double unitSize,
                           const std::string& path) {
    const double toDegrees = unitSize / kRadiansPerDegree;
    for (double latitude : {rows.first * toDegrees, rows.Last() * toDegrees}) {
        if (std::fabs(latitude) > 90 + kOnLine * rows.spacing * toDegrees) {
            RefuseHeader(path, "has nodes at latitude " + Number(latitude) +
                                   " degrees: latitudes lie within 90 degrees of the equator.");
        }
    }
    const double onLine = kOnLine * columns.spacing * toDegrees;
    double span = (columns.Last() - columns.first) * toDegrees;
    if (span > kDegreesPerTurn + onLine) {
        RefuseHeader(path, "spans " + Number(span) +
                               " degrees of longitude from node to node: a grid spans one turn "
                               "(360 degrees) at most.");
    }
    for (double longitude : {columns.first * toDegrees, columns.Last() * toDegrees}) {
        if (std::fabs(longitude) > kFarthestLongitude + onLine) {
            RefuseHeader(path, "has nodes at longitude " + Number(longitude) +
                                   " degrees: longitudes lie within 540 degrees of 0.");
        }
    }
}

}  // namespace

NodePlan PlanNodes(const RasterGeometry& geometry, const RasterCrs& crs, const std::string& path) {
    const GeoTransform& t = geometry.transform;
    RefuseRotation(t, path);
    CheckAxis(t[0], t[1], geometry.width, "X", "columns", path);
    CheckAxis(t[3], t[5], geometry.height, "Y", "rows", path);
    RefuseOtherUnits(crs, path);
    Centres columns = CentresOf(t[0], t[1], geometry.width);
    Centres rows = CentresOf(t[3], t[5], geometry.height);
    NodePlan plan;
    plan.geographic = crs.kind != CrsKind::Projected;
    if (!plan.geographic) {
        plan.x = AllOf(columns, 1);
        plan.y = AllOf(rows, 1);
        return plan;
    }
    double unitSize = AngularUnit(crs, columns, rows, path);
    CheckGeographicExtent(columns, rows, unitSize, path);
    plan.x = Longitudes(columns, unitSize);
    plan.y = AllOf(rows, unitSize);
    return plan;
}

void CheckNodeCount(const NodePlan& plan, const std::string& path) {
    if (plan.Count() <= static_cast<std::uint64_t>(INT32_MAX)) return;
    throw std::runtime_error("The raster grid " + path + " has " + GridSize(plan) +
                             ": a model file holds at most 2147483647 nodes.");
}

void CheckPointTableFits(const NodePlan& plan, std::optional<std::uint64_t> availableBytes,
                         const std::string& path) {
    CheckNodeCount(plan, path);
    const std::uint64_t bytes = (plan.Count() + 1) * kFieldsPerPoint * sizeof(double);
    const std::string size = GridSize(plan);
    if (availableBytes && bytes > *availableBytes) {
        throw std::runtime_error("The raster grid " + path + " has " + size +
                                 ": its point table would take " + Gibibytes(bytes) +
                                 " of memory, and only " + Gibibytes(*availableBytes) +
                                 " are available.");
    }
}

void CheckRowFits(const NodePlan& plan, std::uint64_t rasterWidth,
                  std::optional<std::uint64_t> availableBytes, const std::string& path) {
    CheckNodeCount(plan, path);
    // A raster row as stored, with its mask, and a model row twice: the
    // source's, with the raster column of each node, and the writer's, with
    // its 16-bit values.
    const std::uint64_t bytes = rasterWidth * (sizeof(double) + 1) +
                                static_cast<std::uint64_t>(plan.x.Count()) *
                                    (2 * sizeof(double) + sizeof(int) + sizeof(std::int16_t));
    if (availableBytes && bytes > *availableBytes) {
        throw std::runtime_error("The raster grid " + path + " has " + GridSize(plan) +
                                 ": one row of it would take " + Gibibytes(bytes) +
                                 " of memory, and only " + Gibibytes(*availableBytes) +
                                 " are available.");
    }
    const std::uint64_t widest = std::max<std::uint64_t>(rasterWidth, plan.x.Count());
    if (widest > kWidestRow) {
        throw std::runtime_error("The raster grid " + path + " has " + GridSize(plan) +
                                 ", rows of " + std::to_string(widest) +
                                 " nodes: the import reads rows of " + std::to_string(kWidestRow) +
                                 " nodes at most (a global grid of 1/3 arc-second).");
    }
}

std::optional<int> MatchingEllipsoid(const std::vector<EllipsoidRecord>& ellipsoids,
                                     double semiMajorAxis, double inverseFlattening) {
    constexpr double kAxisTolerance = 0.001;       // metres
    constexpr double kFlatteningTolerance = 5e-6;  // of the inverse flattening
    std::optional<int> match;
    double nearest = kFlatteningTolerance;
    for (std::size_t i = 0; i < ellipsoids.size(); ++i) {
        const EllipsoidRecord& e = ellipsoids[i];
        double difference = std::fabs(e.InverseFlattening - inverseFlattening);
        if (std::fabs(e.SemiMajorAxis - semiMajorAxis) <= kAxisTolerance && difference < nearest) {
            nearest = difference;
            match = static_cast<int>(i) + 1;
        }
    }
    // Strictly nearer only: of two records alike the first in the list stays.
    return match;
}

}  // namespace brivane
