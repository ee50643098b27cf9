// The calculator ended from outside or starved by its system: killed mid-run,
// a file-size limit standing in for a full disk, a memory limit, and its model
// rewritten under it. OUTPUT.USR is then complete or absent, a report is
// complete or absent, and the program ends normally whenever it sees the fault
// itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "calculator_run.hpp"
#include "model_bytes.hpp"
#include "run_program.hpp"
#include "sanitizer_build.hpp"
#include "temp_folder.hpp"

namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A folder with Undix.INI, a 100 x 100 model and `points` points inside it.
void PrepareRun(const TempFolder& folder, int points) {
    folder.Write("Undix.INI", "[File]=MODEL.UDM\n[Language]=ENGLISH\n[Interpolation]=2\n");
    folder.Write("MODEL.UDM", testing_support::GridModel(100, 100, [](int r, int c) {
                                  return r * 7 + c;
                              }).Bytes());
    std::string input;
    input.reserve(static_cast<std::size_t>(points) * 14);
    for (int i = 0; i < points; ++i) {
        input += std::to_string(i % 97) + ".25 " + std::to_string(i % 89) + ".5\n";
    }
    folder.Write("INPUT.USR", input);
}

// The first file of the folder that is none of the run's own inputs and has
// received bytes.
bool OutputHasBegun(const TempFolder& folder) {
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename().string();
        if (name == "Undix.INI" || name == "MODEL.UDM" || name == "INPUT.USR") continue;
        std::error_code error;
        if (fs::file_size(entry.path(), error) > 0 && !error) return true;
    }
    return false;
}

TEST(UndixFaults, AKilledRunLeavesNoCutOutput) {
    TempFolder folder;
    PrepareRun(folder, 1'000'000);
    ASSERT_TRUE(testing_support::RunProgramKilledWhen(folder.Path().string(), UNDIX_PROGRAM, [&] {
        return OutputHasBegun(folder);
    })) << "the run ended before it was killed";
    EXPECT_FALSE(folder.Exists("OUTPUT.USR")) << "a cut OUTPUT.USR looks like a result";
    EXPECT_FALSE(folder.Exists("ERROR.TXT"));
}

// Writes beyond the limit fail as on a full disk: the run reports 103 and
// leaves neither OUTPUT.USR nor its temporary file.
TEST(UndixFaults, AFullDiskLeavesNoOutputAndReports103) {
    TempFolder folder;
    PrepareRun(folder, 200'000);  // about 1.6 MB of separations
    testing_support::RunLimits limits;
    limits.fileSizeBytes = 100'000;
    testing_support::ProgramRun run =
        testing_support::RunProgramUnderLimits(folder.Path().string(), UNDIX_PROGRAM, limits);
    EXPECT_EQ(run.exitStatus, 0) << "the program ends normally";
    EXPECT_EQ(run.console, "");
    EXPECT_FALSE(folder.Exists("OUTPUT.USR"));
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
    std::string report = folder.ReadText("ERROR.TXT").value_or("");
    EXPECT_EQ(report.substr(0, report.find('\n')), "ERROR 103");
}

// A disk too full even for the whole report: no report rather than a cut one.
TEST(UndixFaults, AReportThatCannotBeWrittenWhollyIsRemoved) {
    TempFolder folder;
    PrepareRun(folder, 1000);
    testing_support::RunLimits limits;
    limits.fileSizeBytes = 12;  // "ERROR 103\n" and no more
    testing_support::ProgramRun run =
        testing_support::RunProgramUnderLimits(folder.Path().string(), UNDIX_PROGRAM, limits);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_FALSE(folder.Exists("ERROR.TXT")) << "an empty or cut report misleads";
    EXPECT_FALSE(folder.Exists("OUTPUT.USR"));
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

// A run of bytes that is no number, far longer than the reader's buffer, under
// a memory limit the old growing buffer could not stay within.
TEST(UndixFaults, ALongRunOfTextIsReport107InFlatMemory) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
    }
    TempFolder folder;
    PrepareRun(folder, 1000);
    {
        std::string input = folder.Read("INPUT.USR").value_or("");
        input.append(std::size_t{96} << 20, '\0');
        folder.Write("INPUT.USR", input);
    }
    testing_support::RunLimits limits;
    limits.addressSpaceBytes = 64ll << 20;
    testing_support::ProgramRun run =
        testing_support::RunProgramUnderLimits(folder.Path().string(), UNDIX_PROGRAM, limits);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.console, "");
    std::string report = folder.ReadText("ERROR.TXT").value_or("");
    EXPECT_EQ(report.substr(0, report.find('\n')), "ERROR 107");
    EXPECT_NE(report.find("POINT 1001."), std::string::npos) << report;
    EXPECT_FALSE(folder.Exists("OUTPUT.USR"));
}

// A model rewritten in place while a run reads it (copied over, say) gives
// values of no model: cut short, the pages it lost must not end the run;
// cut or written, the run reports 104 and gives no OUTPUT.USR.
TEST(UndixFaults, AModelChangedDuringTheRunIsReport104) {
    const std::pair<const char*, void (*)(const fs::path&)> changes[] = {
        {"cut short", [](const fs::path& model) { fs::resize_file(model, 100); }},
        {"written in place",
         [](const fs::path& model) {
             std::FILE* file = std::fopen(model.string().c_str(), "r+b");
             ASSERT_NE(file, nullptr);
             std::fseek(file, 5000, SEEK_SET);
             std::fputs("changed", file);
             std::fclose(file);
         }},
    };
    for (const auto& [change, apply] : changes) {
        TempFolder folder;
        PrepareRun(folder, 2'000'000);
        const auto start = std::chrono::steady_clock::now();
        // Later than the file times' resolution after the model was loaded.
        auto due = [&] {
            return OutputHasBegun(folder) &&
                   std::chrono::steady_clock::now() - start > std::chrono::milliseconds(20);
        };
        testing_support::InterferedRun run =
            testing_support::RunProgramInterfered(folder.Path().string(), UNDIX_PROGRAM, due,
                                                  [&](int) { apply(folder.Path() / "MODEL.UDM"); });
        ASSERT_TRUE(run.interfered) << change << ": the run ended first";
        EXPECT_EQ(run.exitStatus, 0) << change << ", signal " << run.signal;
        EXPECT_FALSE(folder.Exists("OUTPUT.USR")) << change;
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0) << change;
        std::string report = folder.ReadText("ERROR.TXT").value_or("");
        EXPECT_EQ(report.substr(0, report.find('\n')), "ERROR 104") << change;
    }
}

#endif  // _WIN32

}  // namespace
