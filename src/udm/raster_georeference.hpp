// Where the model's nodes lie in a raster: one pixel per node, pixel centres
// on the nodes, north up; and the raster's coordinate reference system.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model_reading.hpp"

namespace udm {

// GDAL's affine transform (pixel corners): x origin, x step, 0, y origin, 0,
// -y step; degrees for a geographical model, metres for a grid model.
std::array<double, 6> GeoTransform(const undix::ModelGrid& grid);

// The CRS as WKT: `userCrs` when given (EPSG:n, WKT, a PROJ string; never a
// file or a network address), else for a geographical model the geographical
// CRS of its ellipsoid (EPSG:4326 for WGS 84), else none (empty). Nothing
// when `userCrs` is not a CRS GDAL knows.
std::optional<std::string> RasterCrs(const ReadModel& model, const std::string& userCrs);

}  // namespace udm
