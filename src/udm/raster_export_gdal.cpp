// The export through GDAL: a single float32 band of separations in metres,
// north up, one pixel per node, pixel-is-point as PROJ's own grids are.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "raster_export.hpp"
#include "raster_georeference.hpp"

namespace udm {

namespace {

// For formats without a no-data value of their own (GTX has -88.8888).
constexpr double kNoData = -32768.0;

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

std::string LastGdalError(const std::string& what) {
    const char* message = CPLGetLastErrorMsg();
    return message != nullptr && *message != '\0' ? what + ": " + message : what;
}

std::string DriverNameFor(const std::string& output) {
    std::string extension = CPLGetExtension(output.c_str());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "tif" || extension == "tiff") return "GTiff";
    if (extension == "gtx") return "GTX";
    return "";
}

GDALDriver* ChooseDriver(const ExportRequest& request, std::string& error) {
    std::string name = request.format.empty() ? DriverNameFor(request.output) : request.format;
    if (name.empty()) {
        error = "cannot tell the format from the extension of " + request.output +
                " (.tif or .gtx); name a GDAL driver with --format";
        return nullptr;
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(name.c_str());
    if (driver == nullptr || driver->GetMetadataItem(GDAL_DCAP_RASTER) == nullptr ||
        (driver->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr &&
         driver->GetMetadataItem(GDAL_DCAP_CREATECOPY) == nullptr)) {
        error = "GDAL has no driver \"" + name + "\" that writes raster files";
        return nullptr;
    }
    return driver;
}

CPLStringList CreationOptions(GDALDriver* driver) {
    CPLStringList options;
    if (std::string(driver->GetDescription()) == "GTiff") {
        options.SetNameValue("COMPRESS", "DEFLATE");
        options.SetNameValue("PREDICTOR", "3");
        options.SetNameValue("BIGTIFF", "IF_SAFER");
    }
    return options;
}

// The no-data value: the format's own where it has one.
double ChooseNoData(GDALRasterBand* band) {
    int hasNoData = FALSE;
    double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) return noData;
    band->SetNoDataValue(kNoData);
    return kNoData;
}

// Raster line `line` (the northern row first) of separations in metres.
bool FillLine(const undix::ModelGrid& grid, std::uint32_t line, float noData,
              std::vector<float>& pixels) {
    std::uint64_t first = std::uint64_t{grid.Rows() - 1 - line} * grid.columns;
    for (std::uint32_t c = 0; c < grid.columns; ++c) {
        std::int16_t value = grid.values[first + c];
        if (value == model_format::kNoValue) {
            pixels[c] = noData;
            continue;
        }
        pixels[c] = static_cast<float>(static_cast<double>(value) / grid.divisor + grid.basevalue);
        if (pixels[c] == noData) return false;
    }
    return true;
}

std::optional<std::string> WriteBand(const undix::ModelGrid& grid, GDALDataset& dataset) {
    GDALRasterBand* band = dataset.GetRasterBand(1);
    auto noData = static_cast<float>(ChooseNoData(band));
    band->SetUnitType("metre");
    std::vector<float> pixels(grid.columns);
    for (std::uint32_t line = 0; line < grid.Rows(); ++line) {
        if (!FillLine(grid, line, noData, pixels)) {
            return "a node's separation equals the no-data value " + std::to_string(noData);
        }
        if (band->RasterIO(GF_Write, 0, static_cast<int>(line), static_cast<int>(grid.columns), 1,
                           pixels.data(), static_cast<int>(grid.columns), 1, GDT_Float32, 0,
                           0) != CE_None) {
            return LastGdalError("writing the raster failed");
        }
    }
    return std::nullopt;
}

void Georeference(const undix::ModelGrid& grid, const std::string& crs, GDALDataset& dataset) {
    // Before the transform: GeoTIFF then records the nodes as pixel centres.
    dataset.SetMetadataItem(GDALMD_AREA_OR_POINT, GDALMD_AOP_POINT);
    std::array<double, 6> transform = GeoTransform(grid);
    dataset.SetGeoTransform(transform.data());
    if (!crs.empty()) dataset.SetProjection(crs.c_str());
}

// Creates the file directly where the driver can, otherwise in memory first.
Dataset CreateDataset(GDALDriver* driver, const std::string& output, const undix::ModelGrid& grid,
                      bool viaMemory) {
    GDALDriver* creator = viaMemory ? GetGDALDriverManager()->GetDriverByName("MEM") : driver;
    CPLStringList options = viaMemory ? CPLStringList() : CreationOptions(driver);
    return Dataset(creator->Create(viaMemory ? "" : output.c_str(), static_cast<int>(grid.columns),
                                   static_cast<int>(grid.Rows()), 1, GDT_Float32, options.List()));
}

// Closes `dataset`, writing it to `output` first when it lies in memory.
std::optional<std::string> Finish(GDALDriver* driver, const std::string& output, Dataset dataset,
                                  bool viaMemory) {
    CPLErrorReset();
    if (viaMemory) {
        Dataset copy(
            driver->CreateCopy(output.c_str(), dataset.get(), FALSE, nullptr, nullptr, nullptr));
        if (!copy) return LastGdalError("cannot write " + output);
    }
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) return LastGdalError("cannot finish " + output);
    return std::nullopt;
}

std::optional<std::string> Fill(const ReadModel& model, const std::string& crs,
                                GDALDataset& dataset) {
    CPLErrorReset();
    Georeference(model.grid, crs, dataset);
    if (CPLGetLastErrorType() >= CE_Failure) {
        return LastGdalError("the format cannot hold the model's position or CRS");
    }
    return WriteBand(model.grid, dataset);
}

// Once the output exists, a failure removes it again: no partial file is left
// that could pass for a complete one.
std::optional<std::string> Write(GDALDriver* driver, const ReadModel& model, const std::string& crs,
                                 const std::string& output) {
    bool viaMemory = driver->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr;
    Dataset dataset = CreateDataset(driver, output, model.grid, viaMemory);
    if (!dataset) return LastGdalError("cannot create " + output);
    std::optional<std::string> failure = Fill(model, crs, *dataset);
    bool outputTouched = !viaMemory;
    if (!failure) {
        outputTouched = true;
        failure = Finish(driver, output, std::move(dataset), viaMemory);
    }
    // Values read from a model file rewritten in place meanwhile are no model's.
    if (!failure && !model.grid.values.Unchanged()) {
        failure = "the model file changed while it was read; nothing was exported";
    }
    dataset.reset();
    if (failure && outputTouched) driver->Delete(output.c_str());
    return failure;
}

// GDAL's messages come back through the result, not on the console.
struct QuietGdal {
    QuietGdal() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietGdal() { CPLPopErrorHandler(); }
};

}  // namespace

bool RasterExportAvailable() {
    return true;
}

std::optional<std::string> ExportRaster(const ReadModel& model, const ExportRequest& request) {
    GDALAllRegister();
    QuietGdal quiet;
    std::string error;
    GDALDriver* driver = ChooseDriver(request, error);
    if (driver == nullptr) return error;
    if (model.grid.columns > INT32_MAX || model.grid.Rows() > INT32_MAX) {
        return "the model has more rows or columns than GDAL can take";
    }
    std::optional<std::string> crs = RasterCrs(model, request.crs);
    if (!crs) return "GDAL does not know the CRS \"" + request.crs + "\"";
    return Write(driver, model, *crs, request.output);
}

}  // namespace udm
