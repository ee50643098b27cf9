// Writes small raster files through GDAL, for the tests of the "Raster grid"
// source: any driver that can create files, any CRS GDAL knows by name.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct RasterFile {
    std::string driver = "GTiff";  // GDAL's short name
    int width = 5, height = 4;
    // GDAL's geotransform, at pixel corners (north-up: [5] < 0).
    std::array<double, 6> transform = {3.95, 0.1, 0, 50.35, 0, -0.1};
    std::string crs = "EPSG:4326";  // anything SetFromUserInput takes; empty: none
    std::string dataType = "Float32";
    int bands = 1;
    double bandStep = 0;  // band b holds `value` + (b - 1) x bandStep
    // The value stored at raster column `c` and row `r` (row 0 stored first).
    std::function<double(int c, int r)> value = [](int c, int r) { return 40 + c + 0.25 * r; };
    std::optional<double> noData, scale, offset;
    std::string unit;  // the bands' unit ("ft"); empty: none
    // Whether the node at (c, r) is valid: written as a per-dataset mask,
    // or with `alpha` as a last band of alpha values (0 or the largest).
    std::function<bool(int c, int r)> valid;
    bool alpha = false;
    // GeoTIFF only: the file declares its georeferencing at pixel centres
    // (RasterPixelIsPoint); GDAL still gives the pixel-corner transform.
    bool pointRegistered = false;
    // Statistics the file states for each band (lowest and highest value as
    // stored), true or not; marked approximate when `statedApproximate`.
    std::optional<std::pair<double, double>> statedRange;
    bool statedApproximate = false;
};

// Writes `raster` to `path`; throws std::runtime_error when GDAL cannot.
void WriteRaster(const std::string& path, const RasterFile& raster);

// Writes at `path` a GeoTIFF of `size` x `size` Float32 nodes (0.01 degree,
// EPSG:4326) stored as one DEFLATE tile, with no value written: a few
// hundred bytes whose one block takes size x size x 4 bytes to read.
void WriteOneTileGeoTiff(const std::string& path, int size);

// Copies the file `from` to `to` through GDAL's file systems, so that `to`
// may name a compressed file ("/vsigzip/a.tif.gz", "/vsizip/a.zip/a.tif").
void CopyThroughGdal(const std::string& from, const std::string& to);

// Appends `raster` to the GeoTIFF at `path` as one more grid of the file.
void AppendGrid(const std::string& path, const RasterFile& raster);

// Makes the north-up GeoTIFF at `path` declare a negative pixel height (the
// scale of its Y axis), as writers of bottom-up files do; GDAL itself never
// writes one.
void NegateScaleY(const std::string& path);

}  // namespace testing_support
