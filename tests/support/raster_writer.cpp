#include "raster_writer.hpp"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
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

void WriteValues(GDALRasterBand& band, const RasterFile& raster,
                 const std::function<double(int c, int r)>& value) {
    std::vector<double> row(static_cast<std::size_t>(raster.width));
    for (int r = 0; r < raster.height; ++r) {
        for (int c = 0; c < raster.width; ++c) row[c] = value(c, r);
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

void WriteBand(GDALRasterBand& band, const RasterFile& raster, double step) {
    if (raster.noData) band.SetNoDataValue(*raster.noData);
    if (raster.scale) band.SetScale(*raster.scale);
    if (raster.offset) band.SetOffset(*raster.offset);
    if (!raster.unit.empty()) band.SetUnitType(raster.unit.c_str());
    WriteValues(band, raster, [&](int c, int r) { return raster.value(c, r) + step; });
}

void WriteValidity(GDALDataset& dataset, const RasterFile& raster) {
    if (!raster.valid) return;
    if (raster.alpha) {
        GDALRasterBand& alpha = *dataset.GetRasterBand(raster.bands + 1);
        alpha.SetColorInterpretation(GCI_AlphaBand);
        WriteValues(alpha, raster, [&](int c, int r) { return raster.valid(c, r) ? 65535 : 0; });
        return;
    }
    if (dataset.CreateMaskBand(GMF_PER_DATASET) != CE_None) {
        throw std::runtime_error("GDAL cannot create a mask");
    }
    WriteValues(*dataset.GetRasterBand(1)->GetMaskBand(), raster,
                [&](int c, int r) { return raster.valid(c, r) ? 255 : 0; });
}

struct FreeOptions {
    void operator()(char** options) const { CSLDestroy(options); }
};

void Write(const std::string& path, const RasterFile& raster, char** options) {
    GDALDriver* driver = DriverNamed(raster.driver);
    GDALDataType type = GDALGetDataTypeByName(raster.dataType.c_str());
    int bands = raster.bands + (raster.valid && raster.alpha ? 1 : 0);
    std::unique_ptr<GDALDataset, CloseDataset> dataset(
        driver->Create(path.c_str(), raster.width, raster.height, bands, type, options));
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
    WriteValidity(*dataset, raster);
}

}  // namespace

void WriteRaster(const std::string& path, const RasterFile& raster) {
    Write(path, raster, nullptr);
}

void WriteOneTileGeoTiff(const std::string& path, int size) {
    const std::string width = "BLOCKXSIZE=" + std::to_string(size);
    const std::string height = "BLOCKYSIZE=" + std::to_string(size);
    const char* const options[] = {"TILED=YES",        width.c_str(),    height.c_str(),
                                   "COMPRESS=DEFLATE", "SPARSE_OK=TRUE", nullptr};
    std::unique_ptr<GDALDataset, CloseDataset> dataset(DriverNamed("GTiff")->Create(
        path.c_str(), size, size, 1, GDT_Float32, const_cast<char**>(options)));
    if (!dataset) throw std::runtime_error("GDAL cannot create " + path);
    std::array<double, 6> transform = {4, 0.01, 0, 52, 0, -0.01};
    dataset->SetGeoTransform(transform.data());
    OGRSpatialReference srs;
    srs.importFromEPSG(4326);
    dataset->SetSpatialRef(&srs);
}

void CopyThroughGdal(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    VSILFILE* file = VSIFOpenL(to.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("GDAL cannot create " + to);
    const bool written = VSIFWriteL(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (VSIFCloseL(file) != 0 || !written) throw std::runtime_error("GDAL cannot write " + to);
}

void AppendGrid(const std::string& path, const RasterFile& raster) {
    std::unique_ptr<char*, FreeOptions> options(
        CSLSetNameValue(nullptr, "APPEND_SUBDATASET", "YES"));
    Write(path, raster, options.get());
}

void NegateScaleY(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // ModelPixelScale: three doubles, X and Y scale and 0, in the file's
    // (little-endian) order. The fixture's pixels are 0.1 on both axes.
    const double scale[3] = {0.1, 0.1, 0};
    std::string pattern(reinterpret_cast<const char*>(scale), sizeof scale);
    std::size_t at = bytes.find(pattern);
    if (at == std::string::npos || bytes.find(pattern, at + 1) != std::string::npos) {
        throw std::runtime_error("no single pixel scale of 0.1 in " + path);
    }
    const double negated = -0.1;
    std::memcpy(bytes.data() + at + sizeof(double), &negated, sizeof negated);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
