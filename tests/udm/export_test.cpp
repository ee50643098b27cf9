// `udm export` read back through GDAL, and used by PROJ as a vertical grid.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calculator_run.hpp"
#include "model_refusal.hpp"
#include "run_program.hpp"
#include "temp_folder.hpp"
#include "udm_program.hpp"
#include "written_model.hpp"

namespace {

using namespace udm_testing;
using testing_support::TempFolder;

struct Raster {
    int width = 0, height = 0;
    std::array<double, 6> transform{};
    std::vector<float> pixels;  // north line first
    double noData = 0;
    bool hasNoData = false;
    std::string crs;          // WKT, empty without one
    std::string areaOrPoint;  // GeoTIFF: "Point" for nodes as pixel centres
};

Raster ReadRaster(const std::string& file) {
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(file.c_str(), GDAL_OF_RASTER));
    Raster raster;
    if (!dataset) return raster;
    raster.width = dataset->GetRasterXSize();
    raster.height = dataset->GetRasterYSize();
    dataset->GetGeoTransform(raster.transform.data());
    GDALRasterBand* band = dataset->GetRasterBand(1);
    int hasNoData = FALSE;
    raster.noData = band->GetNoDataValue(&hasNoData);
    raster.hasNoData = hasNoData != 0;
    raster.pixels.resize(std::size_t(raster.width) * raster.height);
    EXPECT_EQ(band->RasterIO(GF_Read, 0, 0, raster.width, raster.height, raster.pixels.data(),
                             raster.width, raster.height, GDT_Float32, 0, 0),
              CE_None);
    const char* wkt = dataset->GetProjectionRef();
    raster.crs = wkt != nullptr ? wkt : "";
    const char* point = dataset->GetMetadataItem(GDALMD_AREA_OR_POINT);
    raster.areaOrPoint = point != nullptr ? point : "";
    return raster;
}

void ExpectNodesAndExtent(const Raster& raster, const WrittenModel& model) {
    ASSERT_EQ(raster.width, model.columns);
    ASSERT_EQ(raster.height, model.rows);
    if (model.NoValueNodes() > 0) {
        ASSERT_TRUE(raster.hasNoData);
    }
    const std::array<double, 6>& t = raster.transform;
    // Pixel centres on the nodes: the first and last column, the last and first row.
    EXPECT_NEAR(t[0] + 0.5 * t[1], model.x1, 1e-9);
    EXPECT_NEAR(t[0] + (model.columns - 0.5) * t[1], model.X(model.columns - 1), 1e-9);
    EXPECT_NEAR(t[3] + 0.5 * t[5], model.Y(model.rows - 1), 1e-9);
    EXPECT_NEAR(t[3] + (model.rows - 0.5) * t[5], model.y1, 1e-9);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[4], 0);
    for (int line = 0; line < model.rows; ++line) {
        for (int c = 0; c < model.columns; ++c) {
            double written = model.Separation(model.rows - 1 - line, c);
            float pixel = raster.pixels[std::size_t(line) * model.columns + c];
            if (written == kNoValue) {
                EXPECT_EQ(pixel, static_cast<float>(raster.noData)) << line << "," << c;
            } else {
                // Stored to the nearest unit, then held as a float.
                EXPECT_NEAR(pixel, written, model.Unit() / 2 + 1e-5) << line << "," << c;
            }
        }
    }
}

std::vector<std::string> FormatsFor(const WrittenModel& model) {
    // GTX holds geographical grids only.
    if (model.geographical) return {"tif", "gtx"};
    return {"tif"};
}

TEST(UdmExport, GeoTiffAndGtxGiveBackEveryNodeAndTheExtent) {
    for (const WrittenModel& model : WrittenModels()) {
        for (const std::string& extension : FormatsFor(model)) {
            SCOPED_TRACE(model.label + " " + extension);
            TempFolder folder;
            ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
            auto run = RunUdm(folder.Path().string(), {"export", "M.UDM", "M." + extension});
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            EXPECT_EQ(run.out, "");
            // Without --crs, the export says what the model does not name.
            EXPECT_NE(run.err.find(model.geographical
                                       ? "udm: note: the model names only its ellipsoid (" +
                                             model.ellipsoid + ")"
                                       : std::string("udm: note: the model names no CRS")),
                      std::string::npos)
                << run.err;
            Raster raster = ReadRaster(folder.File("M." + extension));
            ExpectNodesAndExtent(raster, model);
            if (extension == "tif") {
                EXPECT_EQ(raster.areaOrPoint, "Point");
            }
        }
    }
}

TEST(UdmExport, ADriverThatOnlyCopiesIsWrittenThroughMemory) {
    WrittenModel model = WrittenModels().front();
    TempFolder folder;
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    auto run = RunUdm(folder.Path().string(), {"export", "M.UDM", "M.asc", "--format", "AAIGrid"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ExpectNodesAndExtent(ReadRaster(folder.File("M.asc")), model);
}

OGRSpatialReference CrsOf(const Raster& raster) {
    OGRSpatialReference crs;
    crs.importFromWkt(raster.crs.c_str());
    return crs;
}

TEST(UdmExport, TheCrsIsTheEllipsoidsOrTheOneGiven) {
    std::vector<WrittenModel> models = WrittenModels();
    TempFolder folder;
    ASSERT_EQ(models[0].Write(folder.File("WGS.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[1].Write(folder.File("HAYFORD.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[2].Write(folder.File("RD.UDM")), CARDELLE_OK);
    std::string at = folder.Path().string();
    ASSERT_EQ(RunUdm(at, {"export", "WGS.UDM", "WGS.tif"}).exitStatus, 0);
    ASSERT_EQ(RunUdm(at, {"export", "HAYFORD.UDM", "HAYFORD.tif"}).exitStatus, 0);
    ASSERT_EQ(RunUdm(at, {"export", "RD.UDM", "RD.tif"}).exitStatus, 0);
    ASSERT_EQ(RunUdm(at, {"export", "RD.UDM", "RD28992.tif", "--crs", "EPSG:28992"}).exitStatus, 0);

    // The ellipsoid only, WGS 84's too: the model names no datum, so the file
    // names none that GDAL could take for WGS 84 or any other.
    for (const auto& [file, a, inverse] : {std::tuple{"WGS.tif", 6378137.0, 298.257223563},
                                           std::tuple{"HAYFORD.tif", 6378388.0, 297.0}}) {
        SCOPED_TRACE(file);
        OGRSpatialReference crs = CrsOf(ReadRaster(folder.File(file)));
        EXPECT_TRUE(crs.IsGeographic());
        EXPECT_EQ(crs.GetAuthorityCode(nullptr), nullptr);
        EXPECT_EQ(crs.GetSemiMajor(), a);
        EXPECT_NEAR(crs.GetInvFlattening(), inverse, 1e-9);
        EXPECT_NE(std::string(crs.GetAttrValue("DATUM")).find("Unknown"), std::string::npos);
    }
    // The pixel-is-point key makes GDAL read an unnamed local CRS back.
    Raster plainGrid = ReadRaster(folder.File("RD.tif"));
    OGRSpatialReference noCrs = CrsOf(plainGrid);
    EXPECT_TRUE(plainGrid.crs.empty() || (noCrs.IsLocal() && !noCrs.IsProjected() &&
                                          noCrs.GetAuthorityCode(nullptr) == nullptr))
        << plainGrid.crs;
    OGRSpatialReference rd = CrsOf(ReadRaster(folder.File("RD28992.tif")));
    ASSERT_NE(rd.GetAuthorityCode(nullptr), nullptr);
    EXPECT_STREQ(rd.GetAuthorityCode(nullptr), "28992");
}

TEST(UdmExport, AFailedExportSaysWhyAndLeavesNoFile) {
    TempFolder folder;
    ASSERT_EQ(WrittenModels().front().Write(folder.File("M.UDM")), CARDELLE_OK);
    folder.Write("KEPT.tif", std::string("an older file"));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        const char* output;
    };
    const Case cases[] = {
        {{"export", "M.UDM", "M.xyz"}, "cannot tell the format from the extension", "M.xyz"},
        {{"export", "M.UDM", "M.tif", "--format", "NoSuchDriver"},
         "no driver \"NoSuchDriver\"",
         "M.tif"},
        {{"export", "M.UDM", "KEPT.tif", "--crs", "not a crs"}, "does not know the CRS", nullptr},
        {{"export", "M.UDM", "no/such/folder/M.tif"}, "cannot create", nullptr},
        {{"export", "NONE.UDM", "M.tif"},
         "Undix refuses it: " + std::string(undix::Describe(undix::ModelRefusal::NotOpened)),
         "M.tif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto run = RunUdm(folder.Path().string(), c.arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.output != nullptr) {
            EXPECT_FALSE(folder.Exists(c.output));
        }
    }
    EXPECT_EQ(folder.Read("KEPT.tif"), "an older file");
}

// A model whose exports take a few hundred kilobytes, compressed too: its
// surface has noise of a few decimetres.
WrittenModel LargeModel() {
    WrittenModel model{.label = "Large",
                       .rows = 300,
                       .columns = 400,
                       .x1 = 4.0,
                       .y1 = 50.0,
                       .spacingX = 0.01,
                       .spacingY = 0.01,
                       .separations = Surface(300, 400, 40.0, 0.0001)};
    for (std::size_t k = 0; k < model.separations.size(); ++k) {
        model.separations[k] += static_cast<double>(k * 7919 % 997) / 1000;
    }
    return model;
}

// OUTPUT that is the model, by its own name or through a link: refused
// before anything is written, the model as it was.
TEST(UdmExportFiles, RefusesToExportAModelOverItself) {
    TempFolder folder;
    ASSERT_EQ(WrittenModels().front().Write(folder.File("M.UDM")), CARDELLE_OK);
    const std::optional<std::string> model = folder.Read("M.UDM");
    std::filesystem::create_symlink("M.UDM", folder.File("LINK.tif"));
    for (const char* output : {"M.UDM", "LINK.tif", "./M.UDM"}) {
        SCOPED_TRACE(output);
        auto run = RunUdm(folder.Path().string(), {"export", "M.UDM", output, "--format", "GTiff"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("is the model file M.UDM itself"), std::string::npos) << run.err;
        EXPECT_EQ(folder.Read("M.UDM"), model);
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LINK.tif", "M.UDM"}));
    }
}

// Outputs that would hold nothing on a disk, and a grid model in metres for
// a format of geographical grids only: refused with a message, nothing made.
TEST(UdmExportFiles, RefusesOutputsThatCannotHoldTheModel) {
    TempFolder folder;
    std::vector<WrittenModel> models = WrittenModels();
    ASSERT_EQ(models[0].Write(folder.File("M.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[2].Write(folder.File("RD.UDM")), CARDELLE_OK);
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"export", "M.UDM", "M.mem", "--format", "MEM"}, "keeps no values in a file"},
        {{"export", "M.UDM", "M.vrt", "--format", "VRT"}, "keeps no values in a file"},
        {{"export", "M.UDM", "/vsimem/M.tif"}, "one of GDAL's virtual files"},
        {{"export", "RD.UDM", "RD.gtx"}, "GTX holds only geographical grids"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto run = RunUdm(folder.Path().string(), c.arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"M.UDM", "RD.UDM"}));
    }
}

// No format leaves a side file of metadata; one that cannot record the CRS
// says so (GTX of a model on another ellipsoid than WGS 84).
TEST(UdmExportFiles, LeavesNoAuxXmlAndTellsACrsTheFormatCannotRecord) {
    TempFolder folder;
    std::vector<WrittenModel> models = WrittenModels();
    ASSERT_EQ(models[1].Write(folder.File("H.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[2].Write(folder.File("RD.UDM")), CARDELLE_OK);
    const std::string at = folder.Path().string();
    auto gtx = RunUdm(at, {"export", "H.UDM", "H.gtx", "--crs", "EPSG:4230"});
    EXPECT_EQ(gtx.exitStatus, 0) << gtx.err;
    EXPECT_NE(gtx.err.find("udm: note: the format GTX cannot record the CRS"), std::string::npos)
        << gtx.err;
    EXPECT_EQ(RunUdm(at, {"export", "H.UDM", "H.tif"}).exitStatus, 0);
    EXPECT_EQ(RunUdm(at, {"export", "H.UDM", "H.asc", "--format", "AAIGrid"}).exitStatus, 0);
    EXPECT_EQ(RunUdm(at, {"export", "H.UDM", "H.bil", "--format", "EHdr"}).exitStatus, 0);
    EXPECT_EQ(RunUdm(at, {"export", "RD.UDM", "RD.tif", "--crs", "EPSG:28992"}).exitStatus, 0);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"H.UDM", "H.asc", "H.bil", "H.gtx", "H.hdr",
                                                        "H.prj", "H.tif", "RD.UDM", "RD.tif"}));
    ExpectNodesAndExtent(ReadRaster(folder.File("H.bil")), models[1]);
}

// Every file an export would write or remove, checked before any is: the
// model (an ERS export whose data file takes the model's name), a folder, a
// link, a device; refused naming the file, the folder as it was byte for byte.
TEST(UdmExportFiles, RefusesAnExportOneOfWhoseFilesIsTheModelAFolderALinkOrADevice) {
    TempFolder folder;
    ASSERT_EQ(WrittenModels().front().Write(folder.File("geoid.UDM")), CARDELLE_OK);
    folder.Write("target.tif", std::string("someone else's file"));
    std::filesystem::create_symlink("target.tif", folder.File("LINK.tif"));
    std::filesystem::create_directory(folder.File("DIR.tif"));
    folder.Write("E.bil", std::string("an older export"));
    std::filesystem::create_directory(folder.File("E.hdr"));
    const std::map<std::string, std::string> before = folder.Contents();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"geoid.UDM.ers", "--format", "ERS"},
         "cannot export to geoid.UDM.ers: its side file geoid.UDM is the model file geoid.UDM "
         "itself"},
        {{"DIR.tif"}, "DIR.tif is a folder"},
        {{"E.bil", "--format", "EHdr"}, "cannot export to E.bil: its side file E.hdr is a folder"},
        {{"LINK.tif"}, "LINK.tif is a link: udm export replaces no link"},
        {{"/dev/stdout", "--format", "GTiff"}, "/dev/stdout is a link"},
        {{"/dev/null", "--format", "GTiff"}, "/dev/null is not a file (a device or a pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = {"export", "geoid.UDM"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        auto run = RunUdm(folder.Path().string(), arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("udm: " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.Contents(), before);
    }
}

// Exported over an older output of another model: the side files GDAL would
// read with the new file (a projection file, the statistics of an .aux.xml)
// go with the older output; other files stay as they were.
TEST(UdmExportFiles, AnOlderOutputsSideFilesGoWithIt) {
    const char kOldStatistics[] =
        "<PAMDataset><PAMRasterBand band=\"1\"><Metadata>"
        "<MDI key=\"STATISTICS_MAXIMUM\">999</MDI><MDI key=\"STATISTICS_MINIMUM\">-999</MDI>"
        "</Metadata></PAMRasterBand></PAMDataset>";
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> olderSideFiles;  // beside the older export
        std::vector<std::string> names;           // after the new export
    } cases[] = {
        {{"E.bil", "--format", "EHdr"},
         {"E.bil.aux.xml"},
         {"E.bil", "E.hdr", "E.txt", "M.UDM", "RD.UDM", "notes.prj"}},
        {{"T.tif"}, {"T.tif.aux.xml"}, {"E.txt", "M.UDM", "RD.UDM", "T.tif", "notes.prj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        TempFolder folder;
        std::vector<WrittenModel> models = WrittenModels();
        ASSERT_EQ(models[0].Write(folder.File("M.UDM")), CARDELLE_OK);
        ASSERT_EQ(models[2].Write(folder.File("RD.UDM")), CARDELLE_OK);
        const std::string at = folder.Path().string();
        std::vector<std::string> arguments = {"export", "M.UDM"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ASSERT_EQ(RunUdm(at, arguments).exitStatus, 0);
        for (const std::string& name : c.olderSideFiles) folder.Write(name, kOldStatistics);
        folder.Write("notes.prj", std::string("a bystander"));
        folder.Write("E.txt", std::string("another"));
        const std::map<std::string, std::string> before = folder.Contents();
        // The grid model in metres, without a CRS.
        arguments[1] = "RD.UDM";
        auto run = RunUdm(at, arguments);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(folder.Names(), c.names);
        for (const auto& [name, bytes] : before) {
            if (name != c.arguments.front() && name != "E.hdr") {
                EXPECT_EQ(folder.Read(name).value_or(bytes), bytes) << name;
            }
        }
        // No CRS (GeoTIFF names a local one), not the older output's WGS 84.
        Raster raster = ReadRaster(folder.File(c.arguments.front()));
        EXPECT_EQ(raster.crs.find("WGS"), std::string::npos) << raster.crs;
        ExpectNodesAndExtent(raster, models[2]);
        std::unique_ptr<GDALDataset> dataset(
            GDALDataset::Open(folder.File(c.arguments.front()).c_str(), GDAL_OF_RASTER));
        ASSERT_TRUE(dataset);
        EXPECT_EQ(dataset->GetRasterBand(1)->GetMetadataItem("STATISTICS_MAXIMUM"), nullptr);
    }
}

// One side file that cannot be replaced (an immutable .prj) while the export
// puts its files in place: the older output whole, every file of the folder
// as it was byte for byte, nothing left.
TEST(UdmExportFiles, ASideFileThatCannotBeReplacedLeavesTheOlderOutputWhole) {
    TempFolder folder;
    std::vector<WrittenModel> models = WrittenModels();
    ASSERT_EQ(models[0].Write(folder.File("M.UDM")), CARDELLE_OK);
    ASSERT_EQ(models[1].Write(folder.File("H.UDM")), CARDELLE_OK);
    const std::string at = folder.Path().string();
    ASSERT_EQ(RunUdm(at, {"export", "M.UDM", "E.bil", "--format", "EHdr"}).exitStatus, 0);
    ASSERT_EQ(folder.Names(),
              (std::vector<std::string>{"E.bil", "E.hdr", "E.prj", "H.UDM", "M.UDM"}));
    const std::map<std::string, std::string> before = folder.Contents();
    auto locked = testing_support::RunProgramWithArguments(at, "/usr/bin/chattr",
                                                           {"+i", folder.File("E.prj")});
    if (locked.exitStatus != 0) GTEST_SKIP() << "no immutable files here: " << locked.err;
    auto run = RunUdm(at, {"export", "H.UDM", "E.bil", "--format", "EHdr"});
    testing_support::RunProgramWithArguments(at, "/usr/bin/chattr", {"-i", folder.File("E.prj")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("udm: cannot put E.prj in place; the older files are as they were"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("~"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Contents(), before);
    ExpectNodesAndExtent(ReadRaster(folder.File("E.bil")), models[0]);
}

// The model cut short while it is exported: told as such, not as a full
// disk, and the older output stays (or, cut too late, the export is whole).
TEST(UdmExportFiles, AModelCutWhileItIsExportedIsToldAndExportsNothing) {
    TempFolder folder;
    WrittenModel model = LargeModel();
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    folder.Write("M.asc", std::string("an older export"));
    bool cut = false;
    testing_support::RunControl control;
    control.signal = SIGCONT;  // harmless: the run is watched for the cut only
    control.signalWhen = [&](const std::string&) {
        if (folder.Names().size() > 2) {
            std::filesystem::resize_file(folder.File("M.UDM"), 2000);
            cut = true;
        }
        return cut;
    };
    auto run = testing_support::RunProgramControlled(
        folder.Path().string(), UDM_PROGRAM, {"export", "M.UDM", "M.asc", "--format", "AAIGrid"},
        control);
    ASSERT_TRUE(cut);
    if (run.exitStatus == 0) GTEST_SKIP() << "the model was read whole before it was cut";
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("udm: the model changed or was cut while it was read; nothing was "
                           "exported"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"M.UDM", "M.asc"}));
    EXPECT_EQ(folder.Read("M.asc"), "an older export");
}

// A file-size limit (ulimit -f), a kill and an interrupt in the middle:
// OUTPUT as it was before, or, once the files were being put in place, the
// whole new export; never a cut one.
TEST(UdmExportFiles, AFileSizeLimitAKillOrAnInterruptLeavesTheOlderOutput) {
    for (const char* extension : {"gtx", "tif"}) {
        SCOPED_TRACE(extension);
        TempFolder folder;
        ASSERT_EQ(LargeModel().Write(folder.File("M.UDM")), CARDELLE_OK);
        const std::string output = std::string("M.") + extension;
        folder.Write(output, std::string("an older export"));
        testing_support::RunControl limited;
        limited.limits.fileSizeBytes = 8000;
        auto run = testing_support::RunProgramControlled(folder.Path().string(), UDM_PROGRAM,
                                                         {"export", "M.UDM", output}, limited);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err, "");
        EXPECT_EQ(folder.Read(output), "an older export");
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"M.UDM", output}));

        testing_support::RunControl killed;
        killed.signal = SIGKILL;
        killed.signalWhen = [&](const std::string&) { return folder.Names().size() > 2; };
        run = testing_support::RunProgramControlled(folder.Path().string(), UDM_PROGRAM,
                                                    {"export", "M.UDM", output}, killed);
        if (run.signalSent) {
            EXPECT_EQ(folder.Read(output), "an older export");
        }

        // Interrupted: stopped with a message and the older OUTPUT, unless the
        // files were being put in place already; then the export completes.
        folder.Write(output, std::string("an older export"));
        for (const std::string& name : folder.Names()) {
            if (name[0] == '~') std::filesystem::remove_all(folder.File(name));
        }
        testing_support::RunControl interrupted;
        interrupted.signal = SIGTERM;
        interrupted.signalWhen = [&](const std::string&) { return folder.Names().size() > 2; };
        run = testing_support::RunProgramControlled(folder.Path().string(), UDM_PROGRAM,
                                                    {"export", "M.UDM", output}, interrupted);
        if (!run.signalSent) continue;  // it ended first: nothing to see
        if (run.exitStatus == 0) {
            ExpectNodesAndExtent(ReadRaster(folder.File(output)), LargeModel());
        } else {
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_NE(run.err.find("udm: interrupted: nothing was exported"), std::string::npos)
                << run.err;
            EXPECT_EQ(folder.Read(output), "an older export");
        }
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"M.UDM", output}));
    }
}

// A full disk (a small file system of the test's own, in a namespace of its
// own where the system allows one): GTX and EHdr, whose raw writes GDAL does
// not check, and GeoTIFF end with exit 1, OUTPUT and its side files as they
// were, nothing else left.
TEST(UdmExportFiles, AFullDiskLeavesTheOlderOutput) {
    TempFolder folder;
    ASSERT_EQ(LargeModel().Write(folder.File("M.UDM")), CARDELLE_OK);
    const std::string script =
        "mount -t tmpfs -o size=48k tmpfs \"$1\" || exit 99\n"
        "cd \"$1\" && printf older > \"M.$4\" && printf older > M.hdr\n"
        "\"$3\" export \"$2/M.UDM\" \"M.$4\" $5 2>/dev/null; echo \"status $?\"\n"
        "LC_ALL=C ls; cat \"M.$4\"; echo; cat M.hdr; echo\n";
    for (const char* format : {"gtx", "bil", "tif"}) {
        SCOPED_TRACE(format);
        std::filesystem::create_directory(folder.File("disk"));
        auto run = testing_support::RunProgramWithArguments(
            folder.Path().string(), "/usr/bin/unshare",
            {"-rm", "sh", "-c", script, "sh", folder.File("disk"), folder.Path().string(),
             UDM_PROGRAM, format, std::string(format) == "bil" ? "--format EHdr" : ""});
        std::filesystem::remove(folder.File("disk"));
        if (run.exitStatus != 0 || run.out.rfind("status ", 0) != 0) {
            GTEST_SKIP() << "no file system of the test's own here: " << run.err;
        }
        const std::string ext = format;
        const std::string files = ext == "tif" ? "M.hdr\nM.tif\n" : "M." + ext + "\nM.hdr\n";
        EXPECT_EQ(run.out.substr(0, 200), "status 1\n" + files + "older\nolder\n");
    }
}

// Output that does not reach its file is a failure.
TEST(UdmInfoOutput, AFullStandardOutputIsExitOne) {
    TempFolder folder;
    ASSERT_EQ(WrittenModels().front().Write(folder.File("M.UDM")), CARDELLE_OK);
    auto run = testing_support::RunProgramWithArguments(
        folder.Path().string(), "/bin/sh",
        {"-c", std::string("\"") + UDM_PROGRAM + "\" info M.UDM >/dev/full; echo $?"});
    EXPECT_EQ(run.out, "1\n") << run.err;
    EXPECT_NE(run.err.find("udm: the output could not be written"), std::string::npos) << run.err;
}

// cct from PROJ, when it is installed.
std::string FindCct() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder) / "cct";
        if (std::filesystem::exists(candidate)) return candidate.string();
    }
    return "";
}

struct Probe {
    double longitude, latitude;  // degrees
};

// A point inside each cell whose four corners have a value, off every node
// and cell line.
std::vector<Probe> ProbesBetweenNodes(const WrittenModel& model) {
    std::vector<Probe> probes;
    for (int r = 0; r + 1 < model.rows; ++r) {
        for (int c = 0; c + 1 < model.columns; ++c) {
            if (model.Separation(r, c) == kNoValue || model.Separation(r, c + 1) == kNoValue ||
                model.Separation(r + 1, c) == kNoValue ||
                model.Separation(r + 1, c + 1) == kNoValue) {
                continue;
            }
            probes.push_back(
                {model.x1 + (c + 0.3) * model.spacingX, model.y1 + (r + 0.65) * model.spacingY});
        }
    }
    return probes;
}

// The calculator's bilinear separations at the probes, as it prints them.
std::vector<double> UndixAt(const TempFolder& folder, const WrittenModel& model,
                            const std::vector<Probe>& probes) {
    folder.Write("Undix.INI", std::string("[File]=M.UDM\n[Interpolation]=1\n"));
    std::string input;
    for (const Probe& probe : probes) {
        input += testing_support::CalculatorLine(model.Stored(probe.latitude),
                                                 model.Stored(probe.longitude));
    }
    return testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
}

// PROJ's separations at the probes from the exported grid `grid`.
std::vector<double> CctAt(const TempFolder& folder, const std::string& cct, const std::string& grid,
                          const std::vector<Probe>& probes) {
    std::ostringstream points;
    points.precision(12);
    for (const Probe& probe : probes)
        points << probe.longitude << ' ' << probe.latitude << " 0 0\n";
    folder.Write("points.txt", points.str());
    auto run = testing_support::RunProgramWithArguments(
        folder.Path().string(), cct,
        {"-d", "6", "+proj=vgridshift", "+grids=" + folder.File(grid), "+multiplier=1",
         "points.txt"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<double> heights;
    for (double longitude, latitude, height, time;
         lines >> longitude >> latitude >> height >> time;) {
        heights.push_back(height);
    }
    return heights;
}

TEST(UdmExport, ProjVgridshiftOnTheExportAgreesWithUndixBilinear) {
    std::string cct = FindCct();
    ASSERT_FALSE(cct.empty()) << "PROJ's cct is not installed (proj-bin)";
    std::vector<WrittenModel> models = WrittenModels();
    for (const WrittenModel& model : {models[0], models[1]}) {
        for (std::string extension : {"gtx", "tif"}) {
            SCOPED_TRACE(model.label + " " + extension);
            TempFolder folder;
            ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
            ASSERT_EQ(
                RunUdm(folder.Path().string(), {"export", "M.UDM", "M." + extension}).exitStatus,
                0);
            std::vector<Probe> probes = ProbesBetweenNodes(model);
            ASSERT_GE(probes.size(), 4u);
            std::vector<double> undix = UndixAt(folder, model, probes);
            std::vector<double> proj = CctAt(folder, cct, "M." + extension, probes);
            ASSERT_EQ(undix.size(), probes.size());
            ASSERT_EQ(proj.size(), probes.size());
            for (std::size_t k = 0; k < probes.size(); ++k) {
                // Undix prints millimetres: its rounding is within the millimetre.
                EXPECT_NEAR(proj[k], undix[k], 0.001)
                    << probes[k].longitude << " " << probes[k].latitude;
            }
        }
    }
}

}  // namespace

namespace {

// Every node with a value, the edges and corners among them.
std::vector<Probe> Nodes(const WrittenModel& model) {
    std::vector<Probe> nodes;
    for (int r = 0; r < model.rows; ++r) {
        for (int c = 0; c < model.columns; ++c) {
            if (model.Separation(r, c) != kNoValue) nodes.push_back({model.X(c), model.Y(r)});
        }
    }
    return nodes;
}

// `udm at` at the probes, as it prints them; NaN for "no value" (a node
// whose cell holds an empty node).
std::vector<double> UdmAt(const TempFolder& folder, const std::vector<Probe>& probes) {
    std::ostringstream points;
    points.precision(12);
    for (const Probe& probe : probes) points << probe.latitude << ' ' << probe.longitude << '\n';
    folder.Write("nodes.txt", points.str());
    auto run = testing_support::RunProgramWithArguments(
        folder.Path().string(), "/bin/sh",
        {"-c", std::string("\"") + UDM_PROGRAM + "\" at M.UDM < nodes.txt"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<double> values;
    for (std::string line; std::getline(lines, line);) {
        values.push_back(line == "no value" ? std::nan("") : std::stod(line));
    }
    return values;
}

// PROJ serves every node the model serves, the edge nodes too: the GeoTIFF's
// tie point and spacings are the grid's own decimal values, not values
// rounded on their way from radians that put an edge a hair inside; and
// spacings whose sum from the tie point, as PROJ makes it, reaches the far
// nodes (1/6 degree too).
TEST(UdmExport, ProjVgridshiftGivesUdmAtsValueAtEveryNodeEdgesIncluded) {
    std::string cct = FindCct();
    ASSERT_FALSE(cct.empty()) << "PROJ's cct is not installed (proj-bin)";
    WrittenModel west{.label = "WestAndSouth",
                      .rows = 7,
                      .columns = 9,
                      .x1 = -3.3,
                      .y1 = -20.35,
                      .spacingX = 0.45,
                      .spacingY = 0.025,
                      .offset = -10,
                      .separations = Surface(7, 9, -12.5, 0.037)};
    for (const WrittenModel& model : {WrittenModels()[0], WrittenModels()[1], west, LargeModel()}) {
        SCOPED_TRACE(model.label);
        TempFolder folder;
        ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
        ASSERT_EQ(RunUdm(folder.Path().string(), {"export", "M.UDM", "M.tif"}).exitStatus, 0);
        std::vector<Probe> nodes = Nodes(model);
        std::vector<double> udm = UdmAt(folder, nodes);
        std::vector<double> proj = CctAt(folder, cct, "M.tif", nodes);
        ASSERT_EQ(udm.size(), nodes.size());
        ASSERT_EQ(proj.size(), nodes.size());
        int differing = 0;
        std::size_t compared = 0;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            if (std::isnan(udm[k])) continue;
            ++compared;
            // udm prints millimetres; PROJ reads the float32 value.
            if (!(std::fabs(proj[k] - udm[k]) <= 0.001) && ++differing <= 5) {
                ADD_FAILURE() << "node " << nodes[k].longitude << " " << nodes[k].latitude
                              << ": PROJ " << proj[k] << ", udm " << udm[k];
            }
        }
        EXPECT_EQ(differing, 0);
        // Only nodes beside an empty one go without a value.
        EXPECT_GE(compared + 4 * model.NoValueNodes(), nodes.size());
    }
}

}  // namespace
