// `udm export`: the model as a raster of separations through GDAL, when the
// build has GDAL.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model_reading.hpp"

namespace udm {

struct ExportRequest {
    std::string output;
    std::string format;     // a GDAL driver name; empty: from the output's extension
    std::string crs;        // the nodes' CRS; empty: the model's ellipsoid (geographical only)
    std::string targetCrs;  // the vertical CRS of the heights; empty: none named
    std::string copyright;  // the terms the file carries; empty: none given
    std::string modelPath;  // the model file: named in the file's description; no file of
                            // the export may be it
};

struct ExportOutcome {
    // What went wrong; OUTPUT and its side files are then as they were.
    std::optional<std::string> failure;
    // What the user should know of an export that worked: a CRS the format
    // cannot record, or one the model does not name, say.
    std::vector<std::string> notes;
};

bool RasterExportAvailable();

// Writes `model` to request.output, through temporary files beside it that
// are put in place as one set only once complete, checked and flushed; an
// older output's side files that GDAL would read with the new one go.
ExportOutcome ExportRaster(const ReadModel& model, const ExportRequest& request);

}  // namespace udm
