/*
 * Builds the name and value pairs that describe an exported GeoTIFF, which the export sets on the
 * dataset one by one. ProjGridMetadata gathers them from the grid, the chosen CRS and the source's
 * path, terms and time, with small helpers wording each text. The time is not read here while the
 * items are built: ExportTime is called beforehand and its result travels in the source, so the
 * same inputs give the same items.
 */
#include "grid_metadata.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "display_units.hpp"
#include "model_format.hpp"
#include "node_placement.hpp"
#include "printf_text.hpp"
#include "toolset_version.hpp"

namespace udm {

const char kNoCopyrightGiven[] =
    "No copyright or licence was given when this file was exported (udm export --copyright): "
    "ask the model's publisher for its terms before passing it on.";

namespace {

std::string ModelName(const std::string& modelPath) {
    // Only the last extension goes: "models/north.v2.bin" gives "north.v2".
    return std::filesystem::path(modelPath).stem().string();
}

// The nodes' extent, in the model's units: where the grid applies.
std::string AreaOfUse(const undix::ModelGrid& grid) {
    // PlaceNodes has already turned a geographical model's radians into degrees, so the values are
    // printed without conversion.
    NodePlacement nodes = PlaceNodes(grid);
    if (grid.kind == undix::CoordinateKind::Grid) {
        return Format("The nodes of the model: northing %.3f to %.3f m, easting %.3f to %.3f m",
                      nodes.south, nodes.north, nodes.west, nodes.east);
    }
    return Format(
        "The nodes of the model: latitude %.9g to %.9g degrees, longitude %.9g to %.9g "
        "degrees",
        nodes.south, nodes.north, nodes.west, nodes.east);
}

std::string Description(const ReadModel& model, const std::string& modelPath) {
    const undix::ModelGrid& grid = model.grid;
    // The temporary strings behind the c_str() pointers live until Format returns. Format cuts the
    // result at 511 characters, so a very long file name costs the end of the text.
    return Format(
        "Geoid model %s: separations N (geoid above ellipsoid) in metres, exported by "
        "udm %s from the model file %s (%s, stored in %s with a base value of %.6f m)",
        ModelName(modelPath).c_str(), std::string(toolset::kVersion).c_str(),
        std::filesystem::path(modelPath).filename().string().c_str(),
        grid.kind == undix::CoordinateKind::Grid ? "grid coordinates in metres"
                                                 : "geographical coordinates",
        StoredUnitsName(grid.divisor), static_cast<double>(grid.basevalue));
}

// TIFF's DateTime: "YYYY:MM:DD HH:MM:SS", in UTC.
std::string TiffDateTime(std::time_t time) {
    std::tm parts{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of gmtime_r.
    gmtime_s(&parts, &time);
#else
    gmtime_r(&time, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::time_t ExportTime() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr && *epoch != '\0') {
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so an older error would otherwise
        // reject a good value.
        errno = 0;
        long long seconds = std::strtoll(epoch, &end, 10);
        // The number must run to the end of the text: "86400" is taken, while "86400x", "-5" or a
        // value out of range falls back to the clock.
        if (errno == 0 && *end == '\0' && seconds >= 0) return static_cast<std::time_t>(seconds);
    }
    return std::time(nullptr);
}

std::string RecommendedInterpolation(std::uint8_t flags) {
    const std::pair<std::uint8_t, const char*> methods[] = {
        {model_format::kFourPointsFlag, "bilinear"},
        {model_format::kSixteenPointsFlag, "bicubic"},
        {model_format::kNinePointsFlag, "biquadratic"}};
    std::string chosen;
    for (const auto& [flag, name] : methods) {
        if ((flags & flag) == 0) continue;
        // A second set flag makes the choice ambiguous: with the bilinear and bicubic flags both
        // set, "bilinear" is chosen first, then dropped for an empty result.
        if (!chosen.empty()) return "";
        chosen = name;
    }
    return chosen;
}

std::string ModelHeightCrsWkt(const std::string& modelName) {
    return "VERTCRS[\"Heights above " + modelName + "\",VDATUM[\"" + modelName +
           "\"],CS[vertical,1],AXIS[\"gravity-related height (H)\",up,LENGTHUNIT[\"metre\",1]]]";
}

MetadataItems ProjGridMetadata(const ReadModel& model, const ExportCrs& crs,
                               const GridMetadataSource& source) {
    MetadataItems items = {
        {"TYPE", "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL"},
        {"area_of_use", AreaOfUse(model.grid)},
        {"TIFFTAG_IMAGEDESCRIPTION", Description(model, source.modelPath)},
        {"TIFFTAG_DATETIME", TiffDateTime(source.written)},
        {"TIFFTAG_COPYRIGHT", source.copyright.empty() ? kNoCopyrightGiven : source.copyright},
    };
    // Exactly one target item is written: the EPSG code if there is one, else the user's WKT, else
    // a CRS named after the model.
    if (!crs.targetEpsg.empty()) {
        items.emplace_back("target_crs_epsg_code", crs.targetEpsg);
    } else {
        items.emplace_back("target_crs_wkt", crs.targetWkt.empty()
                                                 ? ModelHeightCrsWkt(ModelName(source.modelPath))
                                                 : crs.targetWkt);
    }
    std::string method = RecommendedInterpolation(model.header.flags);
    // Without a single clear method the item is left out rather than written empty.
    if (!method.empty()) items.emplace_back("recommended_interpolation_method", method);
    return items;
}

}  // namespace udm
