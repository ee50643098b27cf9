#include "atomic_file.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>

#include "file_access.hpp"
#include "temp_folder.hpp"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(AtomicFile, TheTargetChangesOnlyWhenTheFileIsComplete) {
    TempFolder folder;
    folder.Write("OUTPUT.USR", "earlier\n");
    {
        AtomicFile file;
        ASSERT_TRUE(file.Open(folder.File("OUTPUT.USR"), FileMode::Binary));
        std::fputs("new\n", file.File());
        std::fflush(file.File());
        EXPECT_EQ(folder.Read("OUTPUT.USR"), "earlier\n") << "not yet in place";
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 1);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "new\n") << "an existing target is replaced";
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

TEST(AtomicFile, AFileNeverCommittedLeavesNothing) {
    TempFolder folder;
    folder.Write("M.UDM", "earlier");
    {
        AtomicFile file;
        ASSERT_TRUE(file.Open(folder.File("M.UDM"), FileMode::Binary));
        std::fputs("half of it", file.File());
    }
    EXPECT_EQ(folder.Read("M.UDM"), "earlier");
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

TEST(AtomicFile, TextModeWritesTheSystemsLineEnds) {
    TempFolder folder;
    AtomicFile file;
    ASSERT_TRUE(file.Open(folder.File("OUTPUT.USR"), FileMode::Text));
    std::fputs("42.983\n", file.File());
    ASSERT_TRUE(file.Commit());
#ifdef _WIN32
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "42.983\r\n");
#else
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "42.983\n");
#endif
}

TEST(AtomicFile, AFolderThatCannotTakeFilesIsAFailure) {
    TempFolder folder;
    AtomicFile file;
    EXPECT_FALSE(file.Open(folder.File("missing/M.UDM"), FileMode::Binary));
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/M.UDM"), {}));
}

TEST(OpenRegularFile, OpensRegularFilesOnly) {
    TempFolder folder;
    folder.Write("INPUT.USR", "1 2\n");
    std::FILE* file = OpenRegularFile(folder.File("INPUT.USR"));
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
    std::fclose(file);

    std::filesystem::create_directory(folder.File("FOLDER"));
    EXPECT_EQ(OpenRegularFile(folder.File("FOLDER")), nullptr);
    EXPECT_EQ(OpenRegularFile(folder.File("MISSING")), nullptr);
#ifdef _WIN32
    EXPECT_EQ(OpenRegularFile("NUL"), nullptr) << "a device";
#else
    EXPECT_EQ(OpenRegularFile("/dev/null"), nullptr) << "a device";
    ASSERT_EQ(mkfifo(folder.File("PIPE").c_str(), 0600), 0);
    EXPECT_EQ(OpenRegularFile(folder.File("PIPE")), nullptr) << "a pipe, without waiting";
#endif
}

}  // namespace
}  // namespace platform
