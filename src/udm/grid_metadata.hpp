// What a GeoTIFF export says of itself, as PROJ's grids do: the grid's type
// (a geoid model, from a geographic CRS's heights to a vertical CRS's), what
// the model is, where it applies, when it was written, under which terms,
// and how it is meant to be interpolated.
#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "model_reading.hpp"
#include "raster_georeference.hpp"

namespace udm {

struct GridMetadataSource {
    std::string modelPath;  // the model file as the user named it
    std::string copyright;  // --copyright; empty: none given
    std::time_t written = 0;
};

// The dataset's metadata items, by name, in the order they are set.
using MetadataItems = std::vector<std::pair<std::string, std::string>>;

MetadataItems ProjGridMetadata(const ReadModel& model, const ExportCrs& crs,
                               const GridMetadataSource& source);

// The time an export records: SOURCE_DATE_EPOCH when set to a time (for
// builds that must give the same bytes twice), else now.
std::time_t ExportTime();

// "When no copyright was given" text, as the file carries it.
extern const char kNoCopyrightGiven[];

// PROJ's name of the interpolation the import recorded in the model's flags
// ("bilinear", "bicubic", "biquadratic"); empty unless exactly one is.
std::string RecommendedInterpolation(std::uint8_t flags);

// The vertical CRS of heights above the geoid the model describes, as WKT,
// for a model whose vertical CRS the user did not name.
std::string ModelHeightCrsWkt(const std::string& modelName);

}  // namespace udm
