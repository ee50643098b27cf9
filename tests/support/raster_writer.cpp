#include "raster_writer.hpp"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace testing_support {

namespace {

struct CloseDataset {
    void operator()(GDALDataset* dataset) const { GDALClose(GDALDataset::ToHandle(dataset)); }
};

GDALDriver* DriverNamed(const std::string& name) {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(name.c_str());
    if (driver == nullptr) throw std::runtime_error("GDAL has no driver " + name);
    return driver;
}

void WriteBand(GDALRasterBand& band, const RasterFile& raster, double step) {
    if (raster.noData) band.SetNoDataValue(*raster.noData);
    if (raster.scale) band.SetScale(*raster.scale);
    if (raster.offset) band.SetOffset(*raster.offset);
    std::vector<double> row(static_cast<std::size_t>(raster.width));
    for (int r = 0; r < raster.height; ++r) {
        for (int c = 0; c < raster.width; ++c) row[c] = raster.value(c, r) + step;
        if (band.RasterIO(GF_Write, 0, r, raster.width, 1, row.data(), raster.width, 1, GDT_Float64,
                          0, 0, nullptr) != CE_None) {
            throw std::runtime_error("GDAL cannot write a raster row");
        }
    }
    if (raster.statedRange) {
        band.SetStatistics(raster.statedRange->first, raster.statedRange->second, 0, 1);
        if (raster.statedApproximate) band.SetMetadataItem("STATISTICS_APPROXIMATE", "YES");
    }
}

}  // namespace

void WriteRaster(const std::string& path, const RasterFile& raster) {
    GDALDriver* driver = DriverNamed(raster.driver);
    GDALDataType type = GDALGetDataTypeByName(raster.dataType.c_str());
    std::unique_ptr<GDALDataset, CloseDataset> dataset(
        driver->Create(path.c_str(), raster.width, raster.height, raster.bands, type, nullptr));
    if (!dataset) throw std::runtime_error("GDAL cannot create " + path);
    if (raster.pointRegistered) dataset->SetMetadataItem(GDALMD_AREA_OR_POINT, GDALMD_AOP_POINT);
    std::array<double, 6> transform = raster.transform;
    dataset->SetGeoTransform(transform.data());
    if (!raster.crs.empty()) {
        OGRSpatialReference srs;
        if (srs.SetFromUserInput(raster.crs.c_str()) != OGRERR_NONE) {
            throw std::runtime_error("GDAL does not know the CRS " + raster.crs);
        }
        dataset->SetSpatialRef(&srs);
    }
    for (int b = 1; b <= raster.bands; ++b) {
        WriteBand(*dataset->GetRasterBand(b), raster, (b - 1) * raster.bandStep);
    }
}

}  // namespace testing_support
