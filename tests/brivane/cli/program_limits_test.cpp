// brivane-import run as a user's system may run it: with less memory than a
// table needs, and interrupted by a signal while it works.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "interrupted_import.hpp"
#include "run_program.hpp"
#include "sanitizer_build.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::CapturedRun;
using testing_support::RunControl;
using testing_support::TempFolder;

const std::vector<std::string> kArguments = {
    "--file",      "model.txt",  "--delimiter", "Semi-colon",  "--angular-units", "Radians",
    "--spacing-x", "0.0001",     "--spacing-y", "0.0001",      "--role",          "Longitude=1",
    "--role",      "Latitude=2", "--role",      "Separation=3"};

// A regular grid of `side` x `side` nodes, one line each.
void WriteGrid(const TempFolder& folder, int side) {
    std::ofstream table(folder.Path() / "model.txt", std::ios::binary);
    std::string line;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            line = std::to_string(0.5 + column * 0.0001) + ";" +
                   std::to_string(0.8 + row * 0.0001) + ";" +
                   std::to_string(40 + (row % 7) * 0.01) + "\n";
            table << line;
        }
    }
}

const char kConfig[] = "[File]=older.UDM\r\n";

// Tables the run cannot hold in 128 MB: 6,000,000 short lines of a generic
// table (192 MB), and a Polish list of two far-apart nodes whose grid has
// 9,001 x 10,000 nodes (about 2.9 GB).
TEST(ImportLimits, NotEnoughMemoryForTheTableIsToldPlainlyAndWritesNothing) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    }
    const struct {
        const char* what;
        std::function<void(std::ofstream&)> write;
        std::vector<std::string> arguments;
    } cases[] = {
        {"a generic table",
         [](std::ofstream& table) {
             for (int k = 0; k < 6'000'000; ++k) table << "1;1;1\n";
         },
         kArguments},
        {"a Polish list",
         [](std::ofstream& table) { table << "0\t0\t30.1\n90\t99.99\t30.2\n"; },
         {"--source", "Poland PL_Geoid_2011", "--file", "model.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        {
            std::ofstream table(folder.Path() / "model.txt", std::ios::binary);
            c.write(table);
        }
        folder.Write("Undix.INI", kConfig);
        RunControl control;
        control.limits.dataBytes = 128LL << 20;
        CapturedRun run = testing_support::RunProgramControlled(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM, c.arguments, control);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err.find("brivane-import: Not enough memory to read model.txt.\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Undix.INI", "model.txt"}));
        EXPECT_EQ(folder.Read("Undix.INI"), kConfig);
    }
}

// SIGINT and SIGTERM while the table is read and while the model is written:
// the run either stops before the model is put in place (exit 1, only the
// files that were there, as they were, and a message saying so) or, once the
// writer has put it in place, completes and says so (exit 0, the new model
// and configuration); never anything between.
TEST(ImportLimits, ASignalStopsBeforeTheModelIsInPlaceOrTheImportCompletes) {
    const testing_support::StopMoment moments[] = {
        {"while reading", false,
         [](const TempFolder&, const std::string& err) {
             return err.find("Reading 5 %") != std::string::npos;
         }},
        {"once a file of the run appears", true,
         [](const TempFolder& f, const std::string&) { return f.Names().size() > 2; }},
    };
    testing_support::ExpectSignalsStopOrComplete([](const TempFolder& f) { WriteGrid(f, 600); },
                                                 kArguments, moments);
}

// A file-size limit the model does not fit in: the writer's "could not be
// written" (not a silent end by SIGXFSZ), no temporary file left, an older
// model and the configuration as they were.
TEST(ImportLimits, AFileSizeLimitLeavesTheOlderModel) {
    TempFolder folder;
    WriteGrid(folder, 300);
    folder.Write("Undix.INI", kConfig);
    folder.Write("model.UDM", std::string("an older model"));
    std::vector<std::string> arguments = kArguments;
    arguments.push_back("--overwrite");
    RunControl control;
    control.limits.fileSizeBytes = 100000;  // the model takes 180 kB
    CapturedRun run = testing_support::RunProgramControlled(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM, arguments, control);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("could not be written or put in place"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Read("model.UDM"), "an older model");
    EXPECT_EQ(folder.Read("Undix.INI"), kConfig);
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

// Killed (SIGKILL) at any moment of the write: no model under its name but
// the older one, never an empty or cut one, and the configuration as it was.
TEST(ImportLimits, AKillLeavesTheOlderModelOrTheWholeNewOne) {
    TempFolder folder;
    WriteGrid(folder, 600);
    folder.Write("Undix.INI", kConfig);
    folder.Write("model.UDM", std::string("an older model"));
    std::vector<std::string> arguments = kArguments;
    arguments.push_back("--overwrite");
    RunControl control;
    control.signal = SIGKILL;
    control.signalWhen = [&](const std::string&) { return folder.Names().size() > 3; };
    CapturedRun run = testing_support::RunProgramControlled(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM, arguments, control);
    ASSERT_TRUE(run.signalSent) << run.err;
    const std::optional<std::string> model = folder.Read("model.UDM");
    ASSERT_TRUE(model);
    if (*model != "an older model") {
        EXPECT_EQ(model->size(), 64u + 2 + 45 + 1 + 95 + 13 + 2 * 600 * 600 + 2) << "whole";
    }
    EXPECT_TRUE(folder.Read("Undix.INI") == kConfig || *model != "an older model");
}

// --output naming a dangling link: the model replaces the link, and nothing
// is created where it pointed.
TEST(ImportLimits, ADanglingLinkAsOutputCreatesNothingWhereItPoints) {
    TempFolder folder;
    WriteGrid(folder, 20);
    fs::create_symlink(folder.File("elsewhere.UDM"), folder.File("model.UDM"));
    CapturedRun run = testing_support::RunProgramWithArguments(folder.Path().string(),
                                                               BRIVANE_IMPORT_PROGRAM, kArguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(fs::is_symlink(folder.File("model.UDM")));
    EXPECT_TRUE(fs::is_regular_file(folder.File("model.UDM")));
    EXPECT_FALSE(fs::exists(folder.File("elsewhere.UDM")));
}

}  // namespace
#endif
