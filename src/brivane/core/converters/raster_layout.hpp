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
// raster column (or row). Node i takes raster index Source(i): the nodes run
// through `period` raster indices from `firstIndex`, round again when a
// whole-turn raster is served further (no list per node, so a header that
// declares billions of them takes no memory before it is refused).
struct AxisNodes {
    double first = 0;    // the lowest coordinate, radians or metres
    double spacing = 0;  // radians or metres
    long count = 0;
    long firstIndex = 0, period = 1;
    bool reversed = false;  // the raster stores this axis decreasing
    long rasterCount = 1;

    long Count() const { return count; }
    double At(long i) const { return first + static_cast<double>(i) * spacing; }
    int Source(long i) const {
        long index = (firstIndex + i) % period;
        return static_cast<int>(reversed ? rasterCount - 1 - index : index);
    }
    // The node whose raster index is the k-th in the raster's stored order,
    // for an axis whose nodes are its raster's (no wrap): reading in that
    // order spares GDAL's text drivers a search from the start of the file
    // for every row.
    long InStoredOrder(long k) const { return reversed ? count - 1 - k : k; }
};

struct NodePlan {
    bool geographic = true;  // radians; else metres
    AxisNodes x, y;

    std::uint64_t Count() const {
        return static_cast<std::uint64_t>(x.Count()) * static_cast<std::uint64_t>(y.Count());
    }
};

// The nodes of a raster of `geometry` in `crs`, from its header alone.
// Throws std::runtime_error (naming `path` and the value at fault) for a
// rotated geotransform, a size, origin or pixel size that is no usable
// number, coordinates in a unit other than metres or an angle, a raster
// without CRS whose extent is not in degrees, or a geographic one beyond the
// poles or wider than a turn of longitude and its wrap column.
NodePlan PlanNodes(const RasterGeometry& geometry, const RasterCrs& crs, const std::string& path);

// Throws std::runtime_error, giving the grid's size, when it has more nodes
// than a model file can hold.
void CheckNodeCount(const NodePlan& plan, const std::string& path);

// The widest row the import reads, raster or model: a row's buffers (31
// bytes a node) then take 130 MB at most, whatever the file declares.
inline constexpr std::uint64_t kWidestRow = std::uint64_t{1} << 22;

// Throws std::runtime_error, giving the grid's size, when it has more nodes
// than a model file can hold, when reading it row by row from a raster
// `rasterWidth` columns wide would need more than `availableBytes`
// (nothing: not known) of memory, or when a row is wider than kWidestRow.
void CheckRowFits(const NodePlan& plan, std::uint64_t rasterWidth,
                  std::optional<std::uint64_t> availableBytes, const std::string& path);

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
