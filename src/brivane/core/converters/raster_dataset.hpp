// A raster file opened through GDAL, and what the "Raster grid" source needs
// of it: its format, size and geotransform, its coordinate reference system,
// and one band's values row by row. With raster_access, the only place that
// speaks to GDAL.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "raster_access.hpp"
#include "raster_isg_view.hpp"
#include "raster_pgm_geoid.hpp"

class GDALDataset;

namespace brivane {

// GDAL's affine geotransform: X = [0] + column x [1] + row x [2],
// Y = [3] + column x [4] + row x [5], at pixel corners.
using GeoTransform = std::array<double, 6>;

struct RasterGeometry {
    int width = 0, height = 0;  // columns, rows
    GeoTransform transform{};
};

enum class CrsKind { None, Geographic, Projected, Other };

struct RasterCrs {
    CrsKind kind = CrsKind::None;
    std::string name;       // "ETRS89", as GDAL names it
    std::string authority;  // "EPSG:4258", or empty
    // The coordinates' unit: radians per angular unit of a geographic CRS,
    // metres per linear unit of a projected one.
    double unitSize = 1;
    std::string unitName;                             // "degree", "metre", "US survey foot"
    double semiMajorAxis = 0, inverseFlattening = 0;  // 0: not known
};

struct RasterBand {
    int number = 1;
    std::string dataType;  // "Float32", as GDAL names it
    double scale = 1, offset = 0;
    std::optional<double> noData;
    std::string unit;  // of the values, as GDAL names it ("m", "ft"); empty: none
    // The band has a mask of its own (a per-dataset mask or an alpha band)
    // that marks nodes without value.
    bool masked = false;
    // Float32 values are compared with the no-data value in single precision,
    // as GDAL itself does.
    bool singlePrecision = false;
};

// The largest block of a band that GDAL may read whole for the import.
inline constexpr std::uint64_t kLargestBlockBytes = std::uint64_t{64} << 20;

class RasterDataset {
  public:
    // Opens `path` read-only, under RasterAccessLimits; throws
    // std::runtime_error with the reason when it cannot: not a regular file,
    // GDAL's reason, or several grids in the file (naming them, and how to
    // name one).
    explicit RasterDataset(const std::string& path);
    ~RasterDataset();
    RasterDataset(const RasterDataset&) = delete;
    RasterDataset& operator=(const RasterDataset&) = delete;

    const std::string& Path() const { return path_; }
    // Every file GDAL reads for it: the file itself and its side files (a
    // header, a projection file, an .aux.xml, a VRT's sources).
    std::vector<std::string> Files() const;
    // "GeoTIFF (GTiff)".
    std::string FormatName() const;
    // GDAL's short name of the driver: "GTiff".
    std::string DriverName() const;
    int BandCount() const;
    // Throws when the file has no geotransform.
    RasterGeometry Geometry() const;
    RasterCrs Crs() const;
    // Band `number` from 1; throws, naming the bands there are, when the file
    // has no such band, and when its blocks are larger than kLargestBlockBytes.
    RasterBand Band(int number) const;
    // The values of raster row `row` (0 the first stored), as stored, into
    // `values` (one per column); for a masked band, also whether each is
    // valid into `valid` (1 valid, 0 not; left as it is for other bands).
    // Throws when GDAL cannot read them; false when the stop check said to
    // stop during the read.
    [[nodiscard]] bool ReadRow(const RasterBand& band, int row, std::span<double> values,
                               std::span<std::uint8_t> valid = {}) const;
    // Asked while GDAL reads a row: true ends the read.
    void SetStopCheck(std::function<bool()> stopRequested) {
        stopRequested_ = std::move(stopRequested);
    }
    // The lowest and highest value as stored, from statistics the file
    // carries and does not mark as approximate; nothing when it carries none
    // (nothing is computed). A file may lie: take them as a claim to check.
    std::optional<std::pair<double, double>> StatedRange(const RasterBand& band) const;

  private:
    std::string path_;
    RasterAccessLimits limits_;  // before the dataset, and after it
    IsgView isgView_;            // before the dataset, and after it
    // A GeographicLib geoid PGM: the georeferencing, offset and scale its
    // header comments give, which GDAL does not read.
    std::optional<PgmGeoid> pgmGeoid_;
    GDALDataset* dataset_ = nullptr;
    std::function<bool()> stopRequested_;
};

}  // namespace brivane
