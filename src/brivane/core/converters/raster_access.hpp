// What GDAL may reach while the import opens and reads a raster: files on
// the local disk, through the file systems that read them, and drivers that
// read files. Raw memory, URLs and the network's file systems, pipes and
// devices are refused by GDAL's own means (skipped drivers, its VRT
// options, its file-system table), not by reading the names it is given.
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

// Throws std::runtime_error when `path` names something on the disk that is
// not a regular file (a folder, a pipe, a device), without opening it. A
// name that is nothing on the disk is left to GDAL (a grid inside a file,
// such as GTIFF_DIR:2:file.tif).
void RefuseIrregularFile(const std::string& path);

}  // namespace brivane
