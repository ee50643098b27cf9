// Where the model's nodes lie in a raster: one pixel per node, pixel centres
// on the nodes, north up; and the coordinate reference systems the raster
// names: the horizontal one of its nodes, and the vertical one of the
// heights the separations lead to.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "model_reading.hpp"

namespace udm {

// GDAL's affine transform at pixel corners: x origin, x step, 0, y origin,
// 0, -y step; degrees for a geographical model, metres for a grid model.
std::array<double, 6> GeoTransform(const undix::ModelGrid& grid);

// The same transform with its origin on the north-western node itself, as
// GeoTIFF's pixel-is-point tie point holds it: exact, where the corner form
// would be half a step away and rounded.
std::array<double, 6> TiePointTransform(const undix::ModelGrid& grid);

struct ExportCrs {
    std::string horizontal;      // WKT; empty: none
    bool ellipsoidOnly = false;  // no CRS given: the model's ellipsoid, datum unknown
    std::string targetEpsg;      // the vertical CRS as an EPSG code, "5709"
    std::string targetWkt;       // or else as WKT; both empty: none given
};

// The CRSs of an export: `userCrs` (--crs: EPSG:n, WKT, a PROJ string; never
// a file or a network address) must be a geographic CRS in degrees for a
// geographical model and a projected CRS in metres for a grid model;
// `targetCrs` (--target-crs) a vertical CRS. Without `userCrs`, a
// geographical model gets a geographic CRS on its ellipsoid with an unknown
// datum, a grid model none. What is wrong with them otherwise.
std::variant<ExportCrs, std::string> ChooseCrs(const ReadModel& model, const std::string& userCrs,
                                               const std::string& targetCrs);

}  // namespace udm
