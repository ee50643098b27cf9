// brivane-import with the source "Raster grid", run as a user would, then the
// calculator on the model it wrote.
#include <gtest/gtest.h>

#include <numbers>

#include "calculator_run.hpp"
#include "raster_writer.hpp"
#include "run_program.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::CapturedRun;
using testing_support::RasterFile;
using testing_support::TempFolder;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

CapturedRun Import(const TempFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--file", "model.tif"});
    return testing_support::RunProgramWithArguments(folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
                                                    arguments);
}

TEST(RasterImportProgram, ReadsTheBandChosenIntoAModelTheCalculatorUses) {
    TempFolder folder;
    RasterFile raster;  // nodes 4.0 to 4.4 E, 50.0 to 50.3 N
    raster.bands = 2;
    raster.bandStep = 5;
    testing_support::WriteRaster(folder.File("model.tif"), raster);
    CapturedRun run = Import(folder, {"--source", "Raster grid", "--band", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              "Output file: model.UDM\nNumber of points: 20\nGrid rows: 4\nGrid columns: 5\n"
              "Units: mm\nModel file: " +
                  folder.File("model.UDM") + "\nUndix.INI: " + folder.File("Undix.INI") + "\n");
    EXPECT_NE(folder.Read("Undix.INI").value_or("").find("[File]=model.UDM\r\n"),
              std::string::npos);
    // Node (4.1 E, 50.3 N) is raster column 1 of row 0; 4.05 E, 50.25 N lies
    // amid the nodes of columns 0 and 1, rows 0 and 1.
    std::string input =
        testing_support::CalculatorLine(50.3 * kRadiansPerDegree, 4.1 * kRadiansPerDegree) +
        testing_support::CalculatorLine(50.25 * kRadiansPerDegree, 4.05 * kRadiansPerDegree);
    std::vector<double> values = testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], raster.value(1, 0) + 5, 0.0005);
    double mean =
        (raster.value(0, 0) + raster.value(1, 0) + raster.value(0, 1) + raster.value(1, 1)) / 4 + 5;
    EXPECT_NEAR(values[1], mean, 0.001);
}

TEST(RasterImportProgram, RefusesWhatTheSourceFixesAndBandsElsewhere) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--source", "Raster grid", "--spacing-x", "1"},
         "--spacing-x cannot be used with the source \"Raster grid\": the source fixes it"},
        {{"--source", "Raster grid", "--coordinates", "Grid"},
         "--coordinates cannot be used with the source \"Raster grid\": the source fixes it"},
        {{"--source", "Raster grid", "--delimiter", "Comma"},
         "--delimiter applies to the source \"Use Import Wizard\" only"},
        {{"--source", "Netherlands", "--band", "2"},
         "--band applies to a source of raster files only (\"Raster grid\")"},
        {{"--source", "Raster grid", "--band", "0"},
         "--band takes a band number from 1, not \"0\""},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        TempFolder folder;
        testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
        CapturedRun run = Import(folder, arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("brivane-import: " + message + "\n"), std::string::npos) << run.err;
        EXPECT_FALSE(folder.Exists("model.UDM") || folder.Exists("Undix.INI"));
    }
}

TEST(RasterImportProgram, ABandThatDoesNotExistEndsTheImportWithItsMessage) {
    TempFolder folder;
    testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
    CapturedRun run = Import(folder, {"--source", "Raster grid", "--band", "3"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("has 1 band: there is no band 3."), std::string::npos) << run.err;
    EXPECT_FALSE(folder.Exists("model.UDM") || folder.Exists("Undix.INI"));
}

}  // namespace
