/*
 * Works out how a model's grid sits in a raster and which coordinate reference systems the raster
 * names. The geometry starts from the node placement: the transform anchored on the north-western
 * node is computed first, and the pixel-corner form is derived from it. The CRS side parses the
 * user's texts with GDAL, tests them against the model's kind of coordinates, and returns either a
 * filled ExportCrs or one sentence saying what is wrong. The helpers pass such a sentence upwards
 * as an optional string, where an empty optional means acceptance.
 */
#include "raster_georeference.hpp"

#include <ogr_spatialref.h>

#include <cmath>
#include <memory>
#include <optional>

#include "display_units.hpp"
#include "node_placement.hpp"

namespace udm {

namespace {

constexpr double kDegreeInRadians = 0.0174532925199433;

// GDAL allocates the exported text, so it is copied into a string and released with CPLFree; a
// null result becomes an empty string. Without `format` no options are passed and GDAL picks its
// default WKT form.
std::string Wkt(const OGRSpatialReference& crs, const char* format = nullptr) {
    char* text = nullptr;
    const char* const options[] = {format, nullptr};
    crs.exportToWkt(&text, format != nullptr ? options : nullptr);
    std::string wkt = text != nullptr ? text : "";
    CPLFree(text);
    return wkt;
}

std::string Named(const OGRSpatialReference& crs, const std::string& given) {
    const char* name = crs.GetName();
    return "\"" + (name != nullptr && *name != '\0' ? std::string(name) : given) + "\"";
}

// The limitations passed to SetFromUserInput bar file and network access, so a text that looks
// like a path or URL is refused instead of opened.
std::optional<OGRSpatialReference> ParseCrs(const std::string& text) {
    OGRSpatialReference crs;
    if (crs.SetFromUserInput(text.c_str(),
                             OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get()) !=
        OGRERR_NONE) {
        return std::nullopt;
    }
    return crs;
}

// The geographic CRS of the model's ellipsoid, with nothing said of a datum
// the model does not name.
std::optional<std::string> EllipsoidCrs(const Ellipsoid& ellipsoid) {
    OGRSpatialReference crs;
    const std::string name = "Unknown based on " +
                             (ellipsoid.name.empty() ? std::string("unnamed") : ellipsoid.name) +
                             " ellipsoid";
    // An inverse flattening of 0 is GDAL's notation for a sphere, which is what an ellipsoid
    // without an inverse flattening becomes here.
    if (crs.SetGeogCS(name.c_str(), name.c_str(), ellipsoid.name.c_str(), ellipsoid.semiMajorAxis,
                      InverseFlattening(ellipsoid).value_or(0.0)) != OGRERR_NONE) {
        return std::nullopt;
    }
    return Wkt(crs);
}

// Why `crs` cannot be the horizontal CRS of `model`; nothing when it can.
std::optional<std::string> HorizontalMismatch(const OGRSpatialReference& crs,
                                              const std::string& given, bool geographical) {
    const std::string name = Named(crs, given);
    // This test has to come first: GDAL also answers IsVertical, IsGeographic and IsProjected for
    // the parts of a compound CRS, so a compound one could pass the later tests.
    if (crs.IsCompound()) {
        return "the CRS " + name +
               " is a compound one: give its horizontal part with --crs and its vertical part "
               "with --target-crs";
    }
    if (crs.IsVertical()) {
        return "the CRS " + name +
               " is a vertical one: give it with --target-crs; --crs names the CRS of the "
               "model's nodes";
    }
    if (geographical) {
        if (!crs.IsGeographic()) {
            return "the model is geographical (latitudes and longitudes): --crs takes a "
                   "geographic CRS, and " +
                   name + " is not one";
        }
        // The tolerance absorbs rounding in the way a definition spells the degree, yet still
        // tells other units apart: a grad is about 0.015708 radians, some 0.0017 away.
        if (std::fabs(crs.GetAngularUnits() - kDegreeInRadians) > 1e-12) {
            return "the CRS " + name +
                   " counts angles in other units than degrees, as the export "
                   "writes them: choose one in degrees";
        }
        return std::nullopt;
    }
    if (!crs.IsProjected()) {
        return "the model is a grid in metres (eastings and northings): --crs takes a projected "
               "CRS, and " +
               name + " is not one";
    }
    // GetLinearUnits gives metres per unit, so a CRS in feet (0.3048) or kilometres (1000) is
    // refused.
    if (crs.GetLinearUnits() != 1.0) {
        return "the CRS " + name +
               " counts in other units than metres, as the model does: choose "
               "one in metres";
    }
    return std::nullopt;
}

// Fills one of the two target fields of `chosen` and returns nothing, or returns the reason and
// leaves `chosen` untouched.
std::optional<std::string> TakeTarget(const std::string& given, ExportCrs& chosen) {
    std::optional<OGRSpatialReference> target = ParseCrs(given);
    if (!target) return "GDAL does not know the CRS \"" + given + "\"";
    if (!target->IsVertical() || target->IsCompound()) {
        return "--target-crs takes a vertical CRS (such as EPSG:5709), and " +
               Named(*target, given) + " is not one";
    }
    const char* authority = target->GetAuthorityName(nullptr);
    const char* code = target->GetAuthorityCode(nullptr);
    // A CRS with an EPSG identity is kept as its bare code, so "EPSG:5709" gives targetEpsg
    // "5709"; one without is kept as WKT.
    if (authority != nullptr && code != nullptr && EQUAL(authority, "EPSG")) {
        chosen.targetEpsg = code;
    } else {
        chosen.targetWkt = Wkt(*target, "FORMAT=WKT2_2019");
    }
    return std::nullopt;
}

}  // namespace

std::array<double, 6> GeoTransform(const undix::ModelGrid& grid) {
    std::array<double, 6> transform = TiePointTransform(grid);
    transform[0] -= transform[1] / 2;
    transform[3] -= transform[5] / 2;
    return transform;
}

std::array<double, 6> TiePointTransform(const undix::ModelGrid& grid) {
    NodePlacement nodes = PlaceNodes(grid);
    // The count passed is that of the intervals, one less than the nodes: 5 columns span 4 steps.
    // The direction is 1 for columns, running east, and -1 for rows, running south from the
    // northern edge.
    double columnStep = StepReaching(nodes.west, nodes.east, 1, grid.columns - 1, nodes.columnStep);
    double rowStep = StepReaching(nodes.north, nodes.south, -1, grid.Rows() - 1, nodes.rowStep);
    return {nodes.west, columnStep, 0, nodes.north, 0, -rowStep};
}

std::variant<ExportCrs, std::string> ChooseCrs(const ReadModel& model, const std::string& userCrs,
                                               const std::string& targetCrs) {
    ExportCrs chosen;
    // The target is settled before the horizontal CRS, so it is checked and kept on each path
    // below, including the one that returns without any horizontal CRS.
    if (!targetCrs.empty()) {
        if (std::optional<std::string> why = TakeTarget(targetCrs, chosen)) return *why;
    }
    if (userCrs.empty()) {
        // A model whose header has no ellipsoid leaves `horizontal` empty, which readers of
        // ExportCrs must take as no CRS.
        if (!model.header.ellipsoid) return chosen;
        std::optional<std::string> wkt = EllipsoidCrs(*model.header.ellipsoid);
        if (!wkt) return std::string("GDAL cannot describe the model's ellipsoid");
        chosen.horizontal = *wkt;
        chosen.ellipsoidOnly = true;
        return chosen;
    }
    std::optional<OGRSpatialReference> crs = ParseCrs(userCrs);
    if (!crs) return "GDAL does not know the CRS \"" + userCrs + "\"";
    // The model's own coordinate kind decides which sort of CRS is acceptable; the user's CRS
    // never changes how the nodes are read.
    const bool geographical = model.grid.kind == undix::CoordinateKind::Geodetic;
    if (std::optional<std::string> why = HorizontalMismatch(*crs, userCrs, geographical)) {
        return *why;
    }
    chosen.horizontal = Wkt(*crs, "FORMAT=WKT2_2019");
    return chosen;
}

}  // namespace udm
