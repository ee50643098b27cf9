// Where the nodes of a raster lie, in the order the point table wants them:
// rows of increasing Y, each of increasing X, at the pixel centres of the
// geotransform. A geographic raster gives radians, a projected one metres;
// a raster that spans 360 degrees of longitude is served from -180 to +180
// with the column that wraps around repeated at both ends as needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogues.hpp"
#include "raster_dataset.hpp"

namespace brivane {

// The nodes along one axis of the model, increasing, each taken from a
// raster column (or row).
struct AxisNodes {
    double first = 0;         // the lowest coordinate, radians or metres
    double spacing = 0;       // radians or metres
    std::vector<int> source;  // raster index of node i

    long Count() const { return static_cast<long>(source.size()); }
    double At(long i) const { return first + static_cast<double>(i) * spacing; }
};

struct NodePlan {
    bool geographic = true;  // radians; else metres
    AxisNodes x, y;

    std::uint64_t Count() const {
        return static_cast<std::uint64_t>(x.Count()) * static_cast<std::uint64_t>(y.Count());
    }
};

// The nodes of a raster of `geometry` in `crs`. Throws std::runtime_error
// (naming `path`) for a rotated geotransform, coordinates in a unit other
// than metres or an angle, or a raster without CRS whose extent is not in
// degrees.
NodePlan PlanNodes(const RasterGeometry& geometry, const RasterCrs& crs, const std::string& path);

// Throws std::runtime_error, giving the grid's size, when it has more nodes
// than a model file can hold.
void CheckNodeCount(const NodePlan& plan, const std::string& path);

// Throws std::runtime_error, giving the grid's size, when its point table
// would hold more nodes than a model file can, or need more than
// `availableBytes` (nothing: not known) of memory.
void CheckPointTableFits(const NodePlan& plan, std::optional<std::uint64_t> availableBytes,
                         const std::string& path);

// The 1-based position in `ellipsoids` of the one with this semi-major axis
// (to the millimetre) and inverse flattening (the nearest within 5e-6); nothing
// when none matches.
std::optional<int> MatchingEllipsoid(const std::vector<EllipsoidRecord>& ellipsoids,
                                     double semiMajorAxis, double inverseFlattening);

}  // namespace brivane
