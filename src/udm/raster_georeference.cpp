#include "raster_georeference.hpp"

#include <ogr_spatialref.h>

#include <cmath>
#include <memory>

#include "display_units.hpp"

namespace udm {

namespace {

constexpr double kWgs84SemiMajorAxis = 6378137.0;
constexpr double kWgs84InverseFlattening = 298.257223563;

bool IsWgs84(const Ellipsoid& ellipsoid) {
    std::optional<double> inverse = InverseFlattening(ellipsoid);
    return std::fabs(ellipsoid.semiMajorAxis - kWgs84SemiMajorAxis) < 1e-3 && inverse &&
           std::fabs(*inverse - kWgs84InverseFlattening) < 1e-6;
}

std::string Wkt(const OGRSpatialReference& crs) {
    char* text = nullptr;
    crs.exportToWkt(&text);
    std::string wkt = text != nullptr ? text : "";
    CPLFree(text);
    return wkt;
}

std::optional<std::string> EllipsoidCrs(const Ellipsoid& ellipsoid) {
    OGRSpatialReference crs;
    if (IsWgs84(ellipsoid)) {
        if (crs.importFromEPSG(4326) != OGRERR_NONE) return std::nullopt;
        return Wkt(crs);
    }
    std::string name = ellipsoid.name.empty() ? "unnamed" : ellipsoid.name;
    if (crs.SetGeogCS(("Geographic on " + name).c_str(), ("Datum on " + name).c_str(), name.c_str(),
                      ellipsoid.semiMajorAxis,
                      InverseFlattening(ellipsoid).value_or(0.0)) != OGRERR_NONE) {
        return std::nullopt;
    }
    return Wkt(crs);
}

}  // namespace

std::array<double, 6> GeoTransform(const undix::ModelGrid& grid) {
    bool geographical = grid.kind == undix::CoordinateKind::Geodetic;
    auto unit = [&](double stored) { return geographical ? Degrees(stored) : stored; };
    double columnStep = unit(grid.columnSpacing);
    double rowStep = unit(grid.rowSpacing);
    // The nodes as the calculator places them: minimum + index x spacing.
    double west = unit(grid.limite.columnMin) - columnStep / 2;
    double northNode = unit(grid.limite.rowMin + (grid.Rows() - 1.0) * grid.rowSpacing);
    return {west, columnStep, 0, northNode + rowStep / 2, 0, -rowStep};
}

std::optional<std::string> RasterCrs(const ReadModel& model, const std::string& userCrs) {
    if (!userCrs.empty()) {
        OGRSpatialReference crs;
        if (crs.SetFromUserInput(userCrs.c_str(),
                                 OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get()) !=
            OGRERR_NONE) {
            return std::nullopt;
        }
        return Wkt(crs);
    }
    if (!model.header.ellipsoid) return std::string();
    return EllipsoidCrs(*model.header.ellipsoid);
}

}  // namespace udm
