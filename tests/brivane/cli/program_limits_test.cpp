// brivane-import run as a user's system may run it: with less memory than a
// table needs.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::CapturedRun;
using testing_support::RunControl;
using testing_support::TempFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

const std::vector<std::string> kArguments = {
    "--file",  "model.txt",       "--delimiter",  "Semi-colon",   "--angular-units",
    "Radians", "--spacing-x",     "0.0001",       "--spacing-y",  "0.0001",
    "--role",  "Longitude=1",     "--role",       "Latitude=2",   "--role",
    "Separation=3"};

std::vector<std::string> Entries(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const char kConfig[] = "[File]=older.UDM\r\n";

// 6,000,000 short lines take a table of 192 MB; the run may have 128 MB.
TEST(ImportLimits, NotEnoughMemoryForTheTableIsToldPlainlyAndWritesNothing) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    TempFolder folder;
    {
        std::ofstream table(folder.Path() / "model.txt", std::ios::binary);
        for (int k = 0; k < 6'000'000; ++k) table << "1;1;1\n";
    }
    folder.Write("Undix.INI", kConfig);
    RunControl control;
    control.limits.addressSpaceBytes = 128LL << 20;
    CapturedRun run = testing_support::RunProgramControlled(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM, kArguments, control);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("brivane-import: Not enough memory to read model.txt.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"Undix.INI", "model.txt"}));
    EXPECT_EQ(folder.Read("Undix.INI"), kConfig);
}

}  // namespace
#endif
