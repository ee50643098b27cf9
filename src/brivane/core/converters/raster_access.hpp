// What GDAL may reach while the import opens and reads a raster: only the
// drivers of geoid grids (raster_drivers.hpp), GDAL's options that keep a
// VRT from raw files and Python, and a local file system that opens no pipe
// or device (for the side files GDAL looks for beside a raster). The names
// themselves are checked before the open (raster_names.hpp).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brivane {

// Holds the limits for the calling thread while alive; the thread's GDAL
// options are restored after. Registers GDAL's drivers the first time.
class RasterAccessLimits {
  public:
    RasterAccessLimits();
    ~RasterAccessLimits();
    RasterAccessLimits(const RasterAccessLimits&) = delete;
    RasterAccessLimits& operator=(const RasterAccessLimits&) = delete;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace brivane
