// A GeoTIFF export as PROJ's published grids are: each item PROJ-data's grid
// validator checks, read back through GDAL and, for the georeferencing PROJ
// reads itself, from the file's own tags; and the CRSs an export accepts.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.hpp"
#include "tiff_tags.hpp"
#include "udm_program.hpp"
#include "written_model.hpp"

namespace {

using namespace udm_testing;
using testing_support::TempFolder;

// The metadata items PROJ knows; the validator tells of any other.
const std::set<std::string> kKnownItems = {"AREA_OR_POINT",
                                           "TYPE",
                                           "area_of_use",
                                           "grid_name",
                                           "parent_grid_name",
                                           "source_crs_epsg_code",
                                           "source_crs_wkt",
                                           "target_crs_epsg_code",
                                           "target_crs_wkt",
                                           "interpolation_crs_wkt",
                                           "recommended_interpolation_method",
                                           "TIFFTAG_COPYRIGHT",
                                           "TIFFTAG_DATETIME",
                                           "TIFFTAG_IMAGEDESCRIPTION",
                                           "number_of_nested_grids",
                                           "UNCERTAINTY_TYPE",
                                           "DISPLACEMENT_TYPE"};

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

Dataset Open(const std::string& file) {
    GDALAllRegister();
    return Dataset(GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
}

std::map<std::string, std::string> Items(GDALMajorObject& object, const char* domain = nullptr) {
    std::map<std::string, std::string> items;
    CSLConstList list = object.GetMetadata(domain);
    for (int i = 0; list != nullptr && list[i] != nullptr; ++i) {
        char* key = nullptr;
        const char* value = CPLParseNameValue(list[i], &key);
        if (key != nullptr) items[key] = value != nullptr ? value : "";
        CPLFree(key);
    }
    return items;
}

std::string Item(const std::map<std::string, std::string>& items, const std::string& name) {
    auto found = items.find(name);
    return found == items.end() ? "(none)" : found->second;
}

// A model of 300 x 400 nodes at 0.01 degree, with no empty node: tiled.
WrittenModel LargeModel() {
    return {.label = "Large",
            .flags = 0x01 | 0x40,
            .rows = 300,
            .columns = 400,
            .x1 = 4.0,
            .y1 = 50.0,
            .spacingX = 0.01,
            .spacingY = 0.01,
            .separations = Surface(300, 400, 40.0, 0.0001)};
}

struct ValidatorCase {
    WrittenModel model;
    std::vector<std::string> options;
    std::string copyright;      // what TIFFTAG_COPYRIGHT must hold
    std::string target;         // target_crs_epsg_code, or "wkt" for target_crs_wkt
    std::string interpolation;  // recommended_interpolation_method, "(none)" for none
    std::string area;           // area_of_use
    double north;               // the northern nodes' latitude, as a decimal
};

std::vector<ValidatorCase> ValidatorCases() {
    std::vector<WrittenModel> models = WrittenModels();
    WrittenModel twoChoices = models[0];
    twoChoices.flags = 0x01 | 0x10 | 0x20;
    const std::string noneGiven = "No copyright or licence was given when this file was exported";
    return {
        {models[0],
         {"--copyright", "CC BY 4.0, the publisher"},
         "CC BY 4.0, the publisher",
         "wkt",
         "bilinear",
         "The nodes of the model: latitude 52 to 52.15 degrees, longitude 4 to 4.4 degrees",
         52.15},
        {models[1],
         {"--target-crs", "EPSG:5782", "--crs", "EPSG:4230"},
         noneGiven,
         "5782",
         "bicubic",
         "The nodes of the model: latitude 40.25 to 40.5833333 degrees, longitude -3.5 to -2.25 "
         "degrees",
         146100.0 / 3600},  // 40 degrees 35 minutes
        {LargeModel(),
         {"--target-crs", "EPSG:5709"},
         noneGiven,
         "5709",
         "biquadratic",
         "The nodes of the model: latitude 50 to 52.99 degrees, longitude 4 to 7.99 degrees",
         52.99},
        {twoChoices,
         {},
         noneGiven,
         "wkt",
         "(none)",
         "The nodes of the model: latitude 52 to 52.15 degrees, longitude 4 to 4.4 degrees",
         52.15},
    };
}

// SOURCE_DATE_EPOCH for the runs of one test.
class FixedExportTime {
  public:
    explicit FixedExportTime(const char* seconds) { setenv("SOURCE_DATE_EPOCH", seconds, 1); }
    ~FixedExportTime() { unsetenv("SOURCE_DATE_EPOCH"); }
};

std::string StoredUnits(const WrittenModel& model) {
    char text[96];
    std::snprintf(text, sizeof text, "stored in %s with a base value of %.6f m",
                  model.unitsCode == 1   ? "mm"
                  : model.unitsCode == 2 ? "cm"
                                         : "m",
                  model.offset);
    return text;
}

void ExpectValidatorItems(GDALDataset& dataset, const ValidatorCase& c) {
    std::map<std::string, std::string> items = Items(dataset);
    for (const auto& [name, value] : items) {
        EXPECT_TRUE(kKnownItems.count(name)) << name << "=" << value;
    }
    EXPECT_EQ(Item(items, "TYPE"), "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL");
    EXPECT_EQ(Item(items, "AREA_OR_POINT"), "Point");
    EXPECT_EQ(Item(items, "area_of_use"), c.area);
    EXPECT_EQ(Item(items, "TIFFTAG_DATETIME"), "2023:11:14 22:13:20");
    EXPECT_EQ(Item(items, "TIFFTAG_COPYRIGHT").rfind(c.copyright, 0), 0u);
    const std::string description = Item(items, "TIFFTAG_IMAGEDESCRIPTION");
    for (const std::string& part :
         {std::string("Geoid model M: separations N"), std::string("from the model file M.UDM"),
          StoredUnits(c.model)}) {
        EXPECT_NE(description.find(part), std::string::npos) << description;
    }
    EXPECT_EQ(Item(items, "recommended_interpolation_method"), c.interpolation);
    if (c.target == "wkt") {
        EXPECT_EQ(items.count("target_crs_epsg_code"), 0u);
        OGRSpatialReference target;
        EXPECT_EQ(target.importFromWkt(Item(items, "target_crs_wkt").c_str()), OGRERR_NONE);
        EXPECT_TRUE(target.IsVertical());
    } else {
        EXPECT_EQ(Item(items, "target_crs_epsg_code"), c.target);
    }
}

// The band, its layout and the file's structure: one float32 band described
// as the geoid's undulation in metres, DEFLATE with the floating-point
// predictor, tiles of 256 x 256 when both sides exceed that, the first
// directory at the start of the file, no metadata on the band, and a no-data
// value only for a model with empty nodes.
void ExpectBandAndLayout(GDALDataset& dataset, const WrittenModel& model) {
    ASSERT_EQ(dataset.GetRasterCount(), 1);
    GDALRasterBand* band = dataset.GetRasterBand(1);
    EXPECT_EQ(band->GetRasterDataType(), GDT_Float32);
    EXPECT_STREQ(band->GetDescription(), "geoid_undulation");
    EXPECT_STREQ(band->GetUnitType(), "metre");
    EXPECT_TRUE(Items(*band).empty());
    int hasNoData = FALSE;
    band->GetNoDataValue(&hasNoData);
    EXPECT_EQ(hasNoData != 0, model.NoValueNodes() > 0);
    std::map<std::string, std::string> structure = Items(dataset, "IMAGE_STRUCTURE");
    EXPECT_EQ(Item(structure, "COMPRESSION"), "DEFLATE");
    EXPECT_EQ(Item(structure, "PREDICTOR"), "3");
    int blockWidth = 0, blockHeight = 0;
    band->GetBlockSize(&blockWidth, &blockHeight);
    const bool tiled = model.rows > 256 && model.columns > 256;
    EXPECT_EQ(blockWidth, tiled ? 256 : model.columns);
    if (tiled) EXPECT_EQ(blockHeight, 256);
    const char* ifd = band->GetMetadataItem("IFD_OFFSET", "TIFF");
    ASSERT_NE(ifd, nullptr);
    EXPECT_LE(std::atoll(ifd), 100);
    OGRSpatialReference crs;
    ASSERT_NE(dataset.GetSpatialRef(), nullptr);
    EXPECT_TRUE(dataset.GetSpatialRef()->IsGeographic());
}

// What PROJ reads itself: the first node as the tie point, pixel-is-point,
// the spacings as the decimal degrees the grid was written in (or a hair
// above, where PROJ's sums need it to reach the far nodes), GeoTIFF 1.1 keys.
void ExpectTiePoint(const std::string& file, const WrittenModel& model, double north) {
    std::optional<TiffTags> tags = ReadTiffTags(file);
    ASSERT_TRUE(tags);
    const std::vector<double>& tie = tags->values[33922];
    ASSERT_EQ(tie.size(), 6u);
    EXPECT_EQ(tie[3], model.x1);
    EXPECT_EQ(tie[4], north);
    const std::vector<double>& scale = tags->values[33550];
    ASSERT_EQ(scale.size(), 3u);
    for (auto [stored, given] : {std::pair{scale[0], model.spacingX}, {scale[1], model.spacingY}}) {
        EXPECT_GE(stored, given);
        EXPECT_LE(stored - given, 1e-12 * given);
    }
    std::map<std::uint16_t, double> keys = tags->GeoKeys();
    EXPECT_EQ(keys[1025], 2);  // GTRasterTypeGeoKey: RasterPixelIsPoint
    const std::vector<double>& directory = tags->values[34735];
    ASSERT_GE(directory.size(), 4u);
    EXPECT_EQ(directory[1], 1);  // key revision 1.1
    EXPECT_EQ(directory[2], 1);
}

TEST(UdmExportProjGrid, CarriesEveryItemOfPROJDataGrids) {
    FixedExportTime time("1700000000");
    for (const ValidatorCase& c : ValidatorCases()) {
        SCOPED_TRACE(c.model.label);
        TempFolder folder;
        ASSERT_EQ(c.model.Write(folder.File("M.UDM")), CARDELLE_OK);
        std::vector<std::string> arguments = {"export", "M.UDM", "M.tif"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        auto run = RunUdm(folder.Path().string(), arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        Dataset dataset = Open(folder.File("M.tif"));
        ASSERT_TRUE(dataset);
        ExpectValidatorItems(*dataset, c);
        ExpectBandAndLayout(*dataset, c.model);
        dataset.reset();
        ExpectTiePoint(folder.File("M.tif"), c.model, c.north);
    }
}

// A CRS that does not say what the model is, refused with the reason before
// anything is written.
TEST(UdmExportProjGrid, RefusesACrsThatDoesNotFitTheModel) {
    TempFolder folder;
    std::vector<WrittenModel> models = WrittenModels();
    ASSERT_EQ(models[0].Write(folder.File("GEO.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[2].Write(folder.File("RD.UDM")), CARDELLE_OK);
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"GEO.UDM", "--crs", "EPSG:28992"},
         "--crs takes a geographic CRS, and \"Amersfoort / RD New\""},
        {{"GEO.UDM", "--crs", "EPSG:4978"}, "--crs takes a geographic CRS"},
        {{"GEO.UDM", "--crs",
          "GEOGCS[\"in grads\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
          "PRIMEM[\"Greenwich\",0],UNIT[\"grad\",0.015707963267949]]"},
         "other units than degrees"},
        {{"RD.UDM", "--crs", "EPSG:4326"},
         "--crs takes a projected CRS, and \"WGS 84\" is not one"},
        {{"RD.UDM", "--crs", "EPSG:2227"}, "counts in other units than metres"},
        {{"GEO.UDM", "--crs", "EPSG:5709"}, "is a vertical one: give it with --target-crs"},
        {{"RD.UDM", "--crs", "EPSG:7415"}, "is a compound one"},
        {{"GEO.UDM", "--target-crs", "EPSG:4326"}, "--target-crs takes a vertical CRS"},
        {{"GEO.UDM", "--target-crs", "EPSG:7415"}, "--target-crs takes a vertical CRS"},
        {{"GEO.UDM", "--target-crs", "no such crs"}, "GDAL does not know the CRS \"no such crs\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = {"export", c.arguments[0], "OUT.tif"};
        arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
        auto run = RunUdm(folder.Path().string(), arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(folder.Exists("OUT.tif"));
    }
}

// A 3D geographic CRS lands as PROJ-data writes it: its 2D code as the
// geodetic CRS key and its own code as the vertical key; a 2D one alone.
TEST(UdmExportProjGrid, WritesAGeographic3DCrsAsGeoTiff11Keys) {
    TempFolder folder;
    WrittenModel grs80 = WrittenModels().front();
    grs80.ellipsoid = "GRS 1980";
    grs80.inverseFlattening = 298.257222101;
    ASSERT_EQ(grs80.Write(folder.File("M.UDM")), CARDELLE_OK);
    const struct {
        const char* crs;
        double geodetic, vertical;  // 0: no vertical key
    } cases[] = {{"EPSG:4937", 4258, 4937}, {"EPSG:4979", 4326, 4979}, {"EPSG:4258", 4258, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crs);
        auto run = RunUdm(folder.Path().string(), {"export", "M.UDM", "M.tif", "--crs", c.crs});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::optional<TiffTags> tags = ReadTiffTags(folder.File("M.tif"));
        ASSERT_TRUE(tags);
        std::map<std::uint16_t, double> keys = tags->GeoKeys();
        EXPECT_EQ(keys[1024], 2);  // GTModelTypeGeoKey: geographic
        EXPECT_EQ(keys[2048], c.geodetic);
        EXPECT_EQ(keys.count(4096) ? keys[4096] : 0, c.vertical);
    }
}

}  // namespace
