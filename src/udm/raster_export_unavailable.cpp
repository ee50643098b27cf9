// The build without GDAL: udm describes models but cannot write rasters.
#include "raster_export.hpp"

namespace udm {

bool RasterExportAvailable() {
    return false;
}

ExportOutcome ExportRaster(const ReadModel&, const ExportRequest&) {
    return {"this udm was built without GDAL", {}};
}

}  // namespace udm
