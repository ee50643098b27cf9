#include "raster_dataset.hpp"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "raster_drivers.hpp"
#include "raster_file_start.hpp"
#include "raster_names.hpp"
#include "visible_text.hpp"

namespace brivane {

namespace {

// Keeps GDAL from printing its messages while alive; the last one it logged
// is kept to tell the user: an error, or else a warning or a debug message,
// which is all some drivers give when they turn a file away (ISG's
// "Inconsistent extent/resolution/raster dimension").
class QuietGdalErrors {
  public:
    QuietGdalErrors() {
        CPLPushErrorHandlerEx(Keep, &logged_);
        CPLSetThreadLocalConfigOption("CPL_DEBUG", "ON");
        CPLErrorReset();
    }
    ~QuietGdalErrors() {
        CPLSetThreadLocalConfigOption("CPL_DEBUG", nullptr);
        CPLPopErrorHandler();
    }
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;

    // GDAL's last error as a sentence, or else the last message it logged.
    std::string LastMessage() const {
        std::string message = CPLGetLastErrorMsg();
        if (message.empty()) message = logged_;
        if (message.empty()) message = "GDAL gives no reason";
        if (message.back() != '.') message += '.';
        return message;
    }

  private:
    static void CPL_STDCALL Keep(CPLErr, CPLErrorNum, const char* message) {
        if (message == nullptr || *message == '\0') return;
        *static_cast<std::string*>(CPLGetErrorHandlerUserData()) = message;
    }

    std::string logged_;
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

// The names of the grids GDAL lists inside the open file, if any.
std::vector<std::string> GridNames(GDALDataset& dataset) {
    std::vector<std::string> names;
    CSLConstList items = dataset.GetMetadata("SUBDATASETS");
    for (int i = 0; items != nullptr && items[i] != nullptr; ++i) {
        std::string_view item = items[i];
        auto equals = item.find('=');
        if (equals == std::string_view::npos || !item.substr(0, equals).ends_with("_NAME")) {
            continue;
        }
        // A grid's name holds names from the file (a NetCDF variable's).
        names.push_back(VisibleText(item.substr(equals + 1)));
    }
    return names;
}

// A file of several grids is read only when the user names one: reading
// the first would drop the others in silence.
void RefuseSeveralGrids(GDALDataset& dataset, const std::string& path) {
    constexpr std::size_t kListed = 10;
    std::vector<std::string> names = GridNames(dataset);
    if (names.size() < 2) return;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kListed; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kListed) list += " and " + std::to_string(names.size() - kListed) + " more";
    throw std::runtime_error(
        "The raster file " + path + " holds " + std::to_string(names.size()) + " grids: " + list +
        ". Name the one to read as the file, as GDAL names it (such as " + names[1] + ").");
}

// Why GDAL opened no raster at `path`: a format the import does not read,
// named, or GDAL's reason.
[[noreturn]] void RefuseUnread(const std::string& path, const QuietGdalErrors& quiet) {
    std::string reason = quiet.LastMessage();
    std::string format = RefusedDriverOf(path);
    if (!format.empty()) {
        throw std::runtime_error("The raster file " + path + " is in the format " + format +
                                 ", which the import does not read: it reads " +
                                 GeoidGridDriverNames() + ".");
    }
    throw std::runtime_error("GDAL cannot open the file " + path + " as a raster: " + reason);
}

// GDAL reads a band a block at a time, whole, whatever part of it is asked
// for: a file stored as one block of 16384 x 16384 values (1 MB of DEFLATE)
// would take 1 GiB for its first row. Refused from the header, before any
// read, so that the import's memory does not depend on how a file is cut.
void RefuseLargeBlocks(GDALRasterBand& band, const std::string& path) {
    int width = 0, height = 0;
    band.GetBlockSize(&width, &height);
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) *
                                static_cast<std::uint64_t>(height) *
                                static_cast<std::uint64_t>(
                                    GDALGetDataTypeSizeBytes(band.GetRasterDataType()));
    if (bytes <= kLargestBlockBytes) return;
    throw std::runtime_error("The raster file " + path + " stores its values in blocks of " +
                             std::to_string(width) + " x " + std::to_string(height) +
                             " pixels (" + std::to_string(bytes >> 20) +
                             " MiB each), which GDAL reads whole: the import reads blocks of " +
                             std::to_string(kLargestBlockBytes >> 20) +
                             " MiB at most. Write the grid in tiles or strips (such as "
                             "gdal_translate -co TILED=YES).");
}

// A read that the stop check may end, and whether it did.
struct StoppableRead {
    const std::function<bool()>& stopRequested;
    bool stopped = false;
};

// GDAL's progress call during a read: FALSE ends the read.
int CPL_STDCALL GoOnReading(double, const char*, void* data) {
    auto& read = *static_cast<StoppableRead*>(data);
    read.stopped = read.stopped || (read.stopRequested && read.stopRequested());
    return read.stopped ? FALSE : TRUE;
}

}  // namespace

// The name is checked (every file it names a local regular file) before any
// header is read.
RasterDataset::RasterDataset(const std::string& path)
    : path_(path), isgView_((CheckRasterName(path), path)) {
    constexpr std::size_t kPgmHeaderBytes = 4096;
    pgmGeoid_ = ParsePgmGeoid(FileStart(path, kPgmHeaderBytes));
    QuietGdalErrors quiet;
    dataset_ = GDALDataset::Open(isgView_.OpenName().c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY,
                                 GeoidGridDrivers());
    if (dataset_ == nullptr) RefuseUnread(path, quiet);
    try {
        RefuseSeveralGrids(*dataset_, path);
    } catch (...) {
        GDALClose(GDALDataset::ToHandle(dataset_));
        throw;
    }
}

RasterDataset::~RasterDataset() {
    GDALClose(GDALDataset::ToHandle(dataset_));
}

std::vector<std::string> RasterDataset::Files() const {
    std::vector<std::string> files;
    char** list = dataset_->GetFileList();
    for (char** file = list; file != nullptr && *file != nullptr; ++file) files.emplace_back(*file);
    CSLDestroy(list);
    return files;
}

std::string RasterDataset::FormatName() const {
    GDALDriver* driver = dataset_->GetDriver();
    if (driver == nullptr) return "unknown";
    std::string shortName = DriverName();
    std::string longName = Text(driver->GetMetadataItem(GDAL_DMD_LONGNAME));
    return longName.empty() ? shortName : longName + " (" + shortName + ")";
}

std::string RasterDataset::DriverName() const {
    GDALDriver* driver = dataset_->GetDriver();
    return driver != nullptr ? Text(driver->GetDescription()) : "";
}

int RasterDataset::BandCount() const {
    return dataset_->GetRasterCount();
}

RasterGeometry RasterDataset::Geometry() const {
    RasterGeometry geometry;
    geometry.width = dataset_->GetRasterXSize();
    geometry.height = dataset_->GetRasterYSize();
    if (pgmGeoid_) {
        // Nodes from 0 E and 90 N, as pixel centres.
        const double step = pgmGeoid_->Spacing();
        geometry.transform = {-step / 2, step, 0, 90 + step / 2, 0, -step};
        return geometry;
    }
    QuietGdalErrors quiet;
    if (dataset_->GetGeoTransform(geometry.transform.data()) != CE_None) {
        throw std::runtime_error("The raster file " + path_ +
                                 " has no georeferencing: GDAL finds no geotransform in it.");
    }
    return geometry;
}

RasterCrs RasterDataset::Crs() const {
    RasterCrs crs;
    // GeographicLib's geoids give heights above WGS 84.
    OGRSpatialReference wgs84;
    if (pgmGeoid_) wgs84.importFromEPSG(4326);
    const OGRSpatialReference* srs = pgmGeoid_ ? &wgs84 : dataset_->GetSpatialRef();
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
    RefuseLargeBlocks(*gdalBand, path_);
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
    if (pgmGeoid_) {
        band.scale = pgmGeoid_->scale;
        band.offset = pgmGeoid_->offset;
    }
    double noData = gdalBand->GetNoDataValue(&has);
    if (has) band.noData = noData;
    band.unit = Text(gdalBand->GetUnitType());
    int maskFlags = gdalBand->GetMaskFlags();
    band.masked = (maskFlags & (GMF_PER_DATASET | GMF_ALPHA)) != 0 &&
                  (maskFlags & (GMF_ALL_VALID | GMF_NODATA)) == 0;
    return band;
}

bool RasterDataset::ReadRow(const RasterBand& band, int row, std::span<double> values,
                            std::span<std::uint8_t> valid) const {
    QuietGdalErrors quiet;
    GDALRasterBand* gdalBand = dataset_->GetRasterBand(band.number);
    int width = static_cast<int>(values.size());
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.pfnProgress = GoOnReading;
    StoppableRead read{stopRequested_};
    extra.pProgressData = &read;
    CPLErr result = gdalBand->RasterIO(GF_Read, 0, row, width, 1, values.data(), width, 1,
                                       GDT_Float64, 0, 0, &extra);
    if (result == CE_None && band.masked && !valid.empty()) {
        result = gdalBand->GetMaskBand()->RasterIO(GF_Read, 0, row, width, 1, valid.data(), width,
                                                   1, GDT_Byte, 0, 0, &extra);
    }
    if (read.stopped) return false;
    // Some drivers say that a row was cut short only through GDAL's error
    // state, and give the row as read.
    if (result == CE_None && CPLGetLastErrorType() < CE_Failure) return true;
    throw std::runtime_error("GDAL cannot read row " + std::to_string(row + 1) +
                             " of the raster file " + path_ + ": " + quiet.LastMessage());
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
