// `udm export`: the model as a raster of separations through GDAL, when the
// build has GDAL.
#pragma once

#include <optional>
#include <string>

#include "model_reading.hpp"

namespace udm {

struct ExportRequest {
    std::string model;  // the model file's path: no file of the export may be it
    std::string output;
    std::string format;  // a GDAL driver name; empty: from the output's extension
    std::string crs;     // empty: the model's own (geographical models only)
};

struct ExportOutcome {
    // What went wrong; OUTPUT and its side files are then as they were.
    std::optional<std::string> failure;
    // What the user should know of an export that worked: a CRS the format
    // cannot record, say. Empty when there is nothing to tell.
    std::string note;
};

bool RasterExportAvailable();

// Writes `model` to request.output, through temporary files beside it that
// are put in place as one set only once complete, checked and flushed; an
// older output's side files that GDAL would read with the new one go.
ExportOutcome ExportRaster(const ReadModel& model, const ExportRequest& request);

}  // namespace udm
