// brivane-import with "Raster grid" as a user's system may run it: with less
// memory than a point table of the grid would take, and interrupted while the
// range is read or the rows are written.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <filesystem>
#include <string>
#include <vector>

#include "interrupted_import.hpp"
#include "raster_writer.hpp"
#include "run_program.hpp"
#include "sanitizer_build.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::CapturedRun;
using testing_support::RasterFile;
using testing_support::RunControl;
using testing_support::TempFolder;

const std::vector<std::string> kArguments = {"--source", "Raster grid", "--file", "model.tif"};

// A raster of `width` x `height` nodes at 0.01 degree, Float32.
void WriteRaster(const TempFolder& folder, int width, int height) {
    RasterFile raster;
    raster.width = width, raster.height = height;
    raster.transform = {-10, 0.01, 0, 60, 0, -0.01};
    raster.value = [](int c, int r) { return 40 + 0.001 * (c % 1000) - 0.002 * (r % 500); };
    testing_support::WriteRaster(folder.File("model.tif"), raster);
}

// 6,000,000 nodes: a point table of 192 MB, a Float32 raster of 24 MB, and a
// model of 12 MB. Under 128 MB of writable memory the rows stream.
TEST(RasterImportLimits, AGridWhosePointTableExceedsTheMemoryStreamsWithinIt) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    }
    TempFolder folder;
    WriteRaster(folder, 3000, 2000);
    RunControl control;
    control.limits.dataBytes = 128LL << 20;
    CapturedRun run = testing_support::RunProgramControlled(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM, kArguments, control);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Number of points: 6000000\n"), std::string::npos) << run.out;
    EXPECT_EQ(fs::file_size(folder.File("model.UDM")), 64u + 2 + 45 + 1 + 95 + 13 + 12'000'000 + 2);
}

// SIGINT and SIGTERM while the range is read and while the rows are written:
// the run stops before the model is in place (exit 1, the folder as it was)
// or, once the writer has put it there, completes and says so.
TEST(RasterImportLimits, ASignalStopsBeforeTheModelIsInPlaceOrTheImportCompletes) {
    const testing_support::StopMoment moments[] = {
        {"while the range is read", false,
         [](const TempFolder&, const std::string& err) {
             return err.find("Reading 5 %") != std::string::npos &&
                    err.find("Status: Sorting and Writing File") == std::string::npos;
         }},
        {"while the rows are written", true,
         [](const TempFolder&, const std::string& err) {
             return err.find("Status: Sorting and Writing File") != std::string::npos &&
                    err.rfind("Reading 5 %") > err.find("Status: Sorting and Writing File");
         }},
    };
    testing_support::ExpectSignalsStopOrComplete(
        [](const TempFolder& f) { WriteRaster(f, 2000, 1500); }, kArguments, moments);
}

}  // namespace
#endif
