// What GDAL says of a raster file, in a few lines for the third wizard page:
// format, size, extent, spacing, CRS, no-data value and value range (as the
// file states it: nothing is read here beyond the file's header).
#pragma once

#include <string>
#include <vector>

namespace brivane {

// The lines for band `band` of the raster at `path`; a file GDAL cannot
// open gives one line that says why. Builds with GDAL only.
std::vector<std::string> DescribeRasterFile(const std::string& path, int band);

}  // namespace brivane
