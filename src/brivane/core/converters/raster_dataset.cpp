#include "raster_dataset.hpp"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace brivane {

namespace {

// What GDAL may keep of a raster's blocks: enough for the rows being read
// (a row of tiles of a global 1' grid takes 22 MiB), and bounded, so that the
// import's memory does not grow with the grid as GDAL's default (a share of
// the machine's memory) lets it. A smaller default, or a GDAL_CACHEMAX the
// user set, stands.
constexpr GIntBig kBlockCacheBytes = GIntBig{128} << 20;

void RegisterDrivers() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        GDALAllRegister();
        if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr &&
            GDALGetCacheMax64() > kBlockCacheBytes) {
            GDALSetCacheMax64(kBlockCacheBytes);
        }
    });
}

// Keeps GDAL from printing its errors while alive; the last one is read back
// to tell the user.
class QuietGdalErrors {
  public:
    QuietGdalErrors() {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietGdalErrors() { CPLPopErrorHandler(); }
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;

    // GDAL's last message as a sentence.
    static std::string LastMessage() {
        std::string message = CPLGetLastErrorMsg();
        if (message.empty()) message = "GDAL gives no reason";
        if (message.back() != '.') message += '.';
        return message;
    }
};

std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

std::string AuthorityOf(const OGRSpatialReference& srs) {
    std::string name = Text(srs.GetAuthorityName(nullptr));
    std::string code = Text(srs.GetAuthorityCode(nullptr));
    return name.empty() || code.empty() ? "" : name + ":" + code;
}

void TakeUnitAndEllipsoid(const OGRSpatialReference& srs, RasterCrs& crs) {
    const char* unit = nullptr;
    crs.unitSize =
        crs.kind == CrsKind::Geographic ? srs.GetAngularUnits(&unit) : srs.GetLinearUnits(&unit);
    crs.unitName = Text(unit);
    OGRErr error = OGRERR_NONE;
    double a = srs.GetSemiMajor(&error);
    if (error != OGRERR_NONE) return;
    double inverseFlattening = srs.GetInvFlattening(&error);
    if (error != OGRERR_NONE) return;
    crs.semiMajorAxis = a;
    crs.inverseFlattening = inverseFlattening;
}

}  // namespace

RasterDataset::RasterDataset(const std::string& path) : path_(path) {
    RegisterDrivers();
    QuietGdalErrors quiet;
    dataset_ = GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    if (dataset_ == nullptr) {
        throw std::runtime_error("GDAL cannot open the file " + path +
                                 " as a raster: " + QuietGdalErrors::LastMessage());
    }
}

RasterDataset::~RasterDataset() {
    GDALClose(GDALDataset::ToHandle(dataset_));
}

std::string RasterDataset::FormatName() const {
    GDALDriver* driver = dataset_->GetDriver();
    if (driver == nullptr) return "unknown";
    std::string shortName = Text(driver->GetDescription());
    std::string longName = Text(driver->GetMetadataItem(GDAL_DMD_LONGNAME));
    return longName.empty() ? shortName : longName + " (" + shortName + ")";
}

int RasterDataset::BandCount() const {
    return dataset_->GetRasterCount();
}

RasterGeometry RasterDataset::Geometry() const {
    RasterGeometry geometry;
    geometry.width = dataset_->GetRasterXSize();
    geometry.height = dataset_->GetRasterYSize();
    QuietGdalErrors quiet;
    if (dataset_->GetGeoTransform(geometry.transform.data()) != CE_None) {
        throw std::runtime_error("The raster file " + path_ +
                                 " has no georeferencing: GDAL finds no geotransform in it.");
    }
    return geometry;
}

RasterCrs RasterDataset::Crs() const {
    RasterCrs crs;
    const OGRSpatialReference* srs = dataset_->GetSpatialRef();
    if (srs == nullptr || srs->IsEmpty()) return crs;
    crs.kind = srs->IsProjected()    ? CrsKind::Projected
               : srs->IsGeographic() ? CrsKind::Geographic
                                     : CrsKind::Other;
    crs.name = Text(srs->GetName());
    crs.authority = AuthorityOf(*srs);
    if (crs.kind != CrsKind::Other) TakeUnitAndEllipsoid(*srs, crs);
    return crs;
}

RasterBand RasterDataset::Band(int number) const {
    int count = BandCount();
    if (number < 1 || number > count) {
        throw std::runtime_error("The raster file " + path_ + " has " + std::to_string(count) +
                                 (count == 1 ? " band" : " bands") + ": there is no band " +
                                 std::to_string(number) + ".");
    }
    GDALRasterBand* gdalBand = dataset_->GetRasterBand(number);
    RasterBand band;
    band.number = number;
    GDALDataType type = gdalBand->GetRasterDataType();
    band.dataType = Text(GDALGetDataTypeName(type));
    band.singlePrecision = type == GDT_Float32;
    int has = FALSE;
    double scale = gdalBand->GetScale(&has);
    if (has) band.scale = scale;
    double offset = gdalBand->GetOffset(&has);
    if (has) band.offset = offset;
    double noData = gdalBand->GetNoDataValue(&has);
    if (has) band.noData = noData;
    return band;
}

void RasterDataset::ReadRow(const RasterBand& band, int row, std::span<double> values) const {
    QuietGdalErrors quiet;
    GDALRasterBand* gdalBand = dataset_->GetRasterBand(band.number);
    int width = static_cast<int>(values.size());
    if (gdalBand->RasterIO(GF_Read, 0, row, width, 1, values.data(), width, 1, GDT_Float64, 0, 0,
                           nullptr) != CE_None) {
        throw std::runtime_error("GDAL cannot read row " + std::to_string(row + 1) +
                                 " of the raster file " + path_ + ": " +
                                 QuietGdalErrors::LastMessage());
    }
}

std::optional<std::pair<double, double>> RasterDataset::StoredRange(const RasterBand& band) const {
    QuietGdalErrors quiet;
    double range[2] = {0, 0};
    GDALRasterBand* gdalBand = dataset_->GetRasterBand(band.number);
    if (gdalBand->ComputeRasterMinMax(FALSE, range) != CE_None) return std::nullopt;
    return std::pair{range[0], range[1]};
}

std::optional<std::pair<double, double>> RasterDataset::StatedRange(const RasterBand& band) const {
    QuietGdalErrors quiet;
    GDALRasterBand* gdalBand = dataset_->GetRasterBand(band.number);
    const char* approximate = gdalBand->GetMetadataItem("STATISTICS_APPROXIMATE");
    if (approximate != nullptr && EQUAL(approximate, "YES")) return std::nullopt;
    const char* lowest = gdalBand->GetMetadataItem("STATISTICS_MINIMUM");
    const char* highest = gdalBand->GetMetadataItem("STATISTICS_MAXIMUM");
    if (lowest == nullptr || highest == nullptr) return std::nullopt;
    std::pair<double, double> range{CPLAtof(lowest), CPLAtof(highest)};
    if (!(range.first <= range.second)) return std::nullopt;
    return range;
}

}  // namespace brivane
