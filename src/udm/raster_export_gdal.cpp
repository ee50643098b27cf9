// The export through GDAL: a single float32 band of separations in metres,
// north up, one pixel per node, pixel-is-point as PROJ's own grids are; a
// GeoTIFF is laid out and described as PROJ's published grids are.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "grid_metadata.hpp"
#include "older_side_files.hpp"
#include "path_separators.hpp"
#include "raster_export.hpp"
#include "raster_georeference.hpp"
#include "staged_output.hpp"
#include "stop_signals.hpp"

namespace udm {

namespace {

// For formats without a no-data value of their own (GTX has -88.8888).
constexpr double kNoData = -32768.0;
// PROJ's grids are tiled in blocks of this size when both sides exceed it.
constexpr int kTileSize = 256;
// What a value read back may differ from the one written: half a millimetre,
// for formats that keep the values as text.
constexpr double kReadBackTolerance = 5e-4;

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

const char kInterrupted[] = "interrupted: nothing was exported";

int CPL_STDCALL GoOnUnlessInterrupted(double, const char*, void*) {
    return platform::StopRequested() ? FALSE : TRUE;
}

// GDAL's messages come back through the result, not on the console; and no
// side file of metadata (.aux.xml) is written beside any file: what the
// format cannot hold is told, not kept aside. A GeoTIFF's pixel-is-point
// tie point is the geotransform's origin as given (the first node), not
// that origin moved by half a step and rounded.
class GdalForExport {
  public:
    GdalForExport() {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", "NO");
        CPLSetThreadLocalConfigOption("GTIFF_POINT_GEO_IGNORE", "YES");
    }
    ~GdalForExport() {
        CPLSetThreadLocalConfigOption("GTIFF_POINT_GEO_IGNORE", nullptr);
        CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", nullptr);
        CPLPopErrorHandler();
    }
    GdalForExport(const GdalForExport&) = delete;
    GdalForExport& operator=(const GdalForExport&) = delete;
};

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

std::string DriverName(GDALDriver* driver) {
    return driver->GetDescription();
}

bool IsGeoTiff(GDALDriver* driver) {
    return DriverName(driver) == "GTiff";
}

// What the chosen output cannot be, told before anything is written.
std::optional<std::string> RefuseOutput(GDALDriver* driver, const ReadModel& model,
                                        const std::string& output) {
    if (output.rfind("/vsi", 0) == 0) {
        return output + " is one of GDAL's virtual files: udm export writes files on a disk only";
    }
    const std::string name = DriverName(driver);
    if (name == "MEM" || name == "VRT") {
        return "the format " + name + " keeps no values in a file: choose one that does";
    }
    if (name == "GTX" && model.grid.kind == undix::CoordinateKind::Grid) {
        return "GTX holds only geographical grids (longitudes and latitudes in degrees): a grid "
               "model in metres cannot be exported to it; choose GeoTIFF (.tif)";
    }
    return std::nullopt;
}

// GeoTIFF as PROJ's grids: DEFLATE with the floating-point predictor, tiles
// of 256 x 256 where both sides exceed them, GeoTIFF 1.1 keys (so that a 3D
// geographic CRS is recorded as its 2D code plus the vertical key).
CPLStringList CreationOptions(GDALDriver* driver, const undix::ModelGrid& grid) {
    CPLStringList options;
    if (IsGeoTiff(driver)) {
        options.SetNameValue("COMPRESS", "DEFLATE");
        options.SetNameValue("PREDICTOR", "3");
        options.SetNameValue("BIGTIFF", "IF_SAFER");
        options.SetNameValue("GEOTIFF_VERSION", "1.1");
        if (grid.columns > kTileSize && grid.Rows() > kTileSize) {
            options.SetNameValue("TILED", "YES");
            options.SetNameValue("BLOCKXSIZE", std::to_string(kTileSize).c_str());
            options.SetNameValue("BLOCKYSIZE", std::to_string(kTileSize).c_str());
        }
    }
    return options;
}

bool HasEmptyNodes(const undix::ModelGrid& grid) {
    for (std::uint64_t k = 0; k < grid.count; ++k) {
        if (grid.values[k] == model_format::kNoValue) return true;
    }
    return false;
}

// The no-data value: the format's own where it has one; otherwise one is
// declared only for a model with empty nodes (NaN stands for "none").
double ChooseNoData(GDALRasterBand* band, const undix::ModelGrid& grid) {
    int hasNoData = FALSE;
    double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) return noData;
    if (!HasEmptyNodes(grid)) return std::nan("");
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

bool LineIO(GDALRasterBand* band, GDALRWFlag direction, std::uint32_t line,
            std::vector<float>& pixels) {
    const int width = static_cast<int>(pixels.size());
    return band->RasterIO(direction, 0, static_cast<int>(line), width, 1, pixels.data(), width, 1,
                          GDT_Float32, 0, 0) == CE_None;
}

// The band's description, unit and no-data value, before any value: a
// GeoTIFF then keeps its directory at the start of the file.
void DescribeBand(const undix::ModelGrid& grid, GDALRasterBand& band, float& noData) {
    noData = static_cast<float>(ChooseNoData(&band, grid));
    band.SetUnitType("metre");
    band.SetDescription("geoid_undulation");
}

std::optional<std::string> WriteBand(const undix::ModelGrid& grid, GDALDataset& dataset,
                                     float noData) {
    GDALRasterBand* band = dataset.GetRasterBand(1);
    std::vector<float> pixels(grid.columns);
    for (std::uint32_t line = 0; line < grid.Rows(); ++line) {
        if (platform::StopRequested()) return kInterrupted;
        if (!FillLine(grid, line, noData, pixels)) {
            return "a node's separation equals the no-data value " + std::to_string(noData);
        }
        if (!LineIO(band, GF_Write, line, pixels)) {
            return LastGdalError("writing the raster failed");
        }
    }
    return std::nullopt;
}

// Everything an export carries beside the values.
struct ExportFacts {
    ExportCrs crs;
    GridMetadataSource source;
};

// The position must go into the file; a CRS the format cannot record is
// found when the file is read back.
std::optional<std::string> Georeference(const undix::ModelGrid& grid, const std::string& crs,
                                        bool tiePoint, GDALDataset& dataset) {
    // Before the transform: GeoTIFF then records the nodes as pixel centres.
    dataset.SetMetadataItem(GDALMD_AREA_OR_POINT, GDALMD_AOP_POINT);
    std::array<double, 6> transform = tiePoint ? TiePointTransform(grid) : GeoTransform(grid);
    CPLErrorReset();
    if (dataset.SetGeoTransform(transform.data()) != CE_None) {
        return LastGdalError("the format cannot hold the model's position");
    }
    if (!crs.empty()) dataset.SetProjection(crs.c_str());
    CPLErrorReset();
    return std::nullopt;
}

void DescribeGrid(const ReadModel& model, const ExportFacts& facts, GDALDataset& dataset) {
    for (const auto& [name, value] : ProjGridMetadata(model, facts.crs, facts.source)) {
        dataset.SetMetadataItem(name.c_str(), value.c_str());
    }
}

// Creates the file directly where the driver can, otherwise in memory first.
Dataset CreateDataset(GDALDriver* driver, const std::string& path, const undix::ModelGrid& grid,
                      bool viaMemory) {
    GDALDriver* creator = viaMemory ? GetGDALDriverManager()->GetDriverByName("MEM") : driver;
    CPLStringList options = viaMemory ? CPLStringList() : CreationOptions(driver, grid);
    return Dataset(creator->Create(viaMemory ? "" : path.c_str(), static_cast<int>(grid.columns),
                                   static_cast<int>(grid.Rows()), 1, GDT_Float32, options.List()));
}

// Closes `dataset`, writing it to `path` first when it lies in memory; the
// errors of the last writes show only when the file is closed.
std::optional<std::string> Finish(GDALDriver* driver, const std::string& path,
                                  const undix::ModelGrid& grid, Dataset dataset, bool viaMemory) {
    CPLErrorReset();
    if (viaMemory) {
        CPLStringList options = CreationOptions(driver, grid);
        Dataset copy(driver->CreateCopy(path.c_str(), dataset.get(), FALSE, options.List(),
                                        GoOnUnlessInterrupted, nullptr));
        if (platform::StopRequested()) return kInterrupted;
        if (!copy) return LastGdalError("cannot write " + path);
        copy.reset();
    }
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) return LastGdalError("cannot finish " + path);
    return std::nullopt;
}

std::optional<std::string> WriteDataset(GDALDriver* driver, const ReadModel& model,
                                        const ExportFacts& facts, const std::string& path,
                                        float& noData) {
    const bool viaMemory = driver->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr;
    Dataset dataset = CreateDataset(driver, path, model.grid, viaMemory);
    if (!dataset) return LastGdalError("cannot create " + path);
    std::optional<std::string> failure =
        Georeference(model.grid, facts.crs.horizontal, IsGeoTiff(driver), *dataset);
    if (failure) return failure;
    if (IsGeoTiff(driver)) DescribeGrid(model, facts, *dataset);
    DescribeBand(model.grid, *dataset->GetRasterBand(1), noData);
    failure = WriteBand(model.grid, *dataset, noData);
    if (failure) return failure;
    return Finish(driver, path, model.grid, std::move(dataset), viaMemory);
}

bool AgreesWith(float read, float written) {
    return read == written || std::fabs(static_cast<double>(read) - written) <= kReadBackTolerance;
}

// What to tell when the file does not name the CRS it was given: a format
// that cannot record one (GTX), told rather than kept in a side file.
std::string CrsNote(GDALDataset& dataset, const std::string& crs) {
    OGRSpatialReference wanted;
    wanted.importFromWkt(crs.c_str());
    const OGRSpatialReference* recorded = dataset.GetSpatialRef();
    const char* const sameIn[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                                  "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    if (recorded != nullptr && recorded->IsSame(&wanted, sameIn)) return {};
    const char* name = wanted.GetName();
    return "the format " + std::string(dataset.GetDriverName()) + " cannot record the CRS (" +
           (name != nullptr ? name : "unnamed") + "): the file does not name it";
}

// Reads the written file back through the same driver: every node must be
// there as written. A full disk that GDAL's raw formats do not report, a
// file cut short, or a format that cannot hold the values shows here.
std::optional<std::string> Verify(GDALDriver* driver, const undix::ModelGrid& grid,
                                  const std::string& path, float noData, const ExportCrs& crs,
                                  std::vector<std::string>& notes) {
    const char* const drivers[] = {driver->GetDescription(), nullptr};
    Dataset dataset(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr)));
    const std::string unlike = "the file written does not hold the model";
    if (!dataset) return LastGdalError(unlike + " (it cannot be read back)");
    if (dataset->GetRasterCount() < 1 ||
        dataset->GetRasterXSize() != static_cast<int>(grid.columns) ||
        dataset->GetRasterYSize() != static_cast<int>(grid.Rows())) {
        return unlike + " (its size differs)";
    }
    if (!crs.horizontal.empty() && !crs.ellipsoidOnly) {
        std::string note = CrsNote(*dataset, crs.horizontal);
        if (!note.empty()) notes.push_back(note);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    std::vector<float> expected(grid.columns), read(grid.columns);
    for (std::uint32_t line = 0; line < grid.Rows(); ++line) {
        if (platform::StopRequested()) return kInterrupted;
        FillLine(grid, line, noData, expected);
        if (!LineIO(band, GF_Read, line, read)) {
            return LastGdalError(unlike + " (it cannot be read back)");
        }
        if (!std::equal(read.begin(), read.end(), expected.begin(), AgreesWith)) {
            return unlike + " (row " + std::to_string(grid.Rows() - line) +
                   " from the south reads otherwise; a full disk?)";
        }
    }
    return std::nullopt;
}

// What the file does not say because the model does not know it.
std::vector<std::string> UnnamedCrsNotes(GDALDriver* driver, const ReadModel& model,
                                         const ExportCrs& crs) {
    std::vector<std::string> notes;
    if (crs.ellipsoidOnly) {
        notes.push_back("the model names only its ellipsoid (" + model.header.ellipsoid->name +
                        "): the file's CRS is a geographic CRS on it with an unknown datum; name "
                        "the model's CRS with --crs EPSG:CODE");
    } else if (crs.horizontal.empty()) {
        notes.push_back(
            "the model names no CRS: the file has none; name its projected CRS with --crs "
            "EPSG:CODE");
    }
    if (IsGeoTiff(driver) && crs.targetEpsg.empty() && crs.targetWkt.empty()) {
        notes.push_back(
            "the file names the heights it leads to after the model only; name their vertical "
            "CRS with --target-crs EPSG:CODE");
    }
    return notes;
}

// The message with the staged files named as the user's: OUTPUT and its
// folder, never a temporary path.
std::string ShownAsOutput(std::string message, const StagedOutput& staged,
                          const std::string& output) {
    const std::string outputFolder = output.substr(0, platform::FileNameStart(output));
    const std::pair<std::string, std::string> replacements[] = {
        {staged.Path(), output},
        {staged.Folder() + platform::kPathSeparator, outputFolder},
        {staged.Folder(), outputFolder.empty() ? "." : outputFolder}};
    for (const auto& [temporary, shown] : replacements) {
        for (std::size_t at = message.find(temporary); at != std::string::npos;
             at = message.find(temporary, at + shown.size())) {
            message.replace(at, temporary.size(), shown);
        }
    }
    return message;
}

// Every file the export puts beside OUTPUT or removes there, checked as
// OUTPUT itself was, before any of them is touched.
std::optional<std::string> RefuseFilesOfOutput(const StagedOutput& staged,
                                               const std::vector<std::string>& older,
                                               const std::string& output,
                                               const std::string& model) {
    const std::string outputFolder = output.substr(0, platform::FileNameStart(output));
    std::vector<std::string> names = staged.Names();
    names.insert(names.end(), older.begin(), older.end());
    for (const std::string& name : names) {
        if (std::optional<std::string> refusal = RefuseFileOfOutput(outputFolder + name, model)) {
            return "cannot export to " + output + ": its side file " + *refusal;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ExportStaged(GDALDriver* driver, const ReadModel& model,
                                        const ExportFacts& facts, const std::string& output,
                                        StagedOutput& staged, std::vector<std::string>& notes) {
    float noData = 0;
    std::optional<std::string> failure =
        WriteDataset(driver, model, facts, staged.Path(), noData);
    if (!failure) {
        notes = UnnamedCrsNotes(driver, model, facts.crs);
        failure = Verify(driver, model.grid, staged.Path(), noData, facts.crs, notes);
    }
    // Values read from a model file rewritten or cut meanwhile are no model's,
    // whatever else went wrong with them.
    if (!model.grid.values.Unchanged()) {
        return "the model changed or was cut while it was read; nothing was exported";
    }
    if (!failure && platform::StopRequested()) failure = kInterrupted;
    if (failure) return failure;
    const std::vector<std::string> older = OlderSideFiles(staged, output);
    if (std::optional<std::string> refusal =
            RefuseFilesOfOutput(staged, older, output, facts.source.modelPath)) {
        return refusal;
    }
    return staged.PutInPlace(older);
}

ExportOutcome ExportTo(GDALDriver* driver, const ReadModel& model, const ExportFacts& facts,
                       const std::string& output) {
    StagedOutput staged(output);
    if (!staged.Create()) return {"cannot create " + output + " (its folder takes no files)", {}};
    ExportOutcome outcome;
    outcome.failure = ExportStaged(driver, model, facts, output, staged, outcome.notes);
    if (outcome.failure) outcome.failure = ShownAsOutput(*outcome.failure, staged, output);
    return outcome;
}

}  // namespace

bool RasterExportAvailable() {
    return true;
}

ExportOutcome ExportRaster(const ReadModel& model, const ExportRequest& request) {
    GDALAllRegister();
    GdalForExport gdal;
    // Ctrl+C and SIGTERM end the export at its next line (the temporary
    // files go, and the older OUTPUT stays), and a wait for the disk at once.
    platform::StopSignalsCaught interrupts;
    std::string error;
    GDALDriver* driver = ChooseDriver(request, error);
    if (driver == nullptr) return {error, {}};
    if (std::optional<std::string> refusal = RefuseOutput(driver, model, request.output)) {
        return {refusal, {}};
    }
    if (std::optional<std::string> refusal = RefuseFileOfOutput(request.output, request.modelPath)) {
        return {refusal, {}};
    }
    if (model.grid.columns > INT32_MAX || model.grid.Rows() > INT32_MAX) {
        return {"the model has more rows or columns than GDAL can take", {}};
    }
    std::variant<ExportCrs, std::string> crs = ChooseCrs(model, request.crs, request.targetCrs);
    if (const auto* why = std::get_if<std::string>(&crs)) return {*why, {}};
    ExportFacts facts{std::get<ExportCrs>(crs),
                      {request.modelPath, request.copyright, ExportTime()}};
    return ExportTo(driver, model, facts, request.output);
}

}  // namespace udm
