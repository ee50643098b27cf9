// `udm export`: the model as a raster of separations through GDAL, when the
// build has GDAL.
#pragma once

#include <optional>
#include <string>

#include "model_reading.hpp"

namespace udm {

struct ExportRequest {
    std::string output;
    std::string format;  // a GDAL driver name; empty: from the output's extension
    std::string crs;     // empty: the model's own (geographical models only)
};

bool RasterExportAvailable();

// Writes `model` to request.output; nothing on success, otherwise what went
// wrong (and no output file is left).
std::optional<std::string> ExportRaster(const ReadModel& model, const ExportRequest& request);

}  // namespace udm
