/*
 * Exercises the replacing of files in a temporary folder, reading names and contents back after
 * each step. New bytes gather in a temporary file in the target's own folder and reach the
 * target's name only through Commit; an AtomicFile destroyed without it takes its temporary file
 * along. WriteFileAtomically is held to the same result in one call, over links, read-only targets
 * and targets held open. The last tests cover the second name that keeps older bytes and the
 * opening of regular files only.
 */
#include "atomic_file.hpp"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "file_access.hpp"
#include "temp_folder.hpp"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(AtomicFile, TheTargetChangesOnlyWhenTheFileIsComplete) {
    TempFolder folder;
    folder.Write("OUTPUT.USR", "earlier\n");
    {
        // The inner block destroys the AtomicFile before the last checks, so the final count of
        // temporary files includes whatever its destructor leaves.
        AtomicFile file;
        ASSERT_TRUE(file.Open(folder.File("OUTPUT.USR"), FileMode::Binary));
        std::fputs("new\n", file.File());
        file.StartWritingToDisk();  // part of it on its way to the disk
        EXPECT_EQ(folder.Read("OUTPUT.USR"), "earlier\n") << "not yet in place";
        // The temporary file has to share the target's folder: a rename replaces a name in one
        // step only within one file system.
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 1);
        std::fputs("and the rest\n", file.File());
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "new\nand the rest\n") << "an existing target is replaced";
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

TEST(AtomicFile, AFileNeverCommittedLeavesNothing) {
    TempFolder folder;
    folder.Write("M.UDM", "earlier");
    {
        // Leaving this block without Commit makes the destructor discard the half-written file.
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
    // The 7 characters written become 8 bytes on Windows, where a text stream turns "\n" into
    // "\r\n"; elsewhere they stay 7.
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
    // Commit after a failed Open must report failure as well, so a caller that checks only Commit
    // still learns of it.
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/M.UDM"), {}));
}

#ifndef _WIN32
// A link at the target's name is replaced, never written through; a
// dangling one creates nothing where it points.
TEST(AtomicFile, ReplacesALinkInsteadOfWritingThroughIt) {
    TempFolder folder;
    folder.Write("theirs", "someone else's file");
    std::filesystem::create_symlink(folder.File("theirs"), folder.File("OUTPUT.USR"));
    std::filesystem::create_symlink(folder.File("nowhere"), folder.File("Undix.INI"));
    for (const char* name : {"OUTPUT.USR", "Undix.INI"}) {
        const std::string text = "new\n";
        ASSERT_TRUE(WriteFileAtomically(
            folder.File(name), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
        // is_symlink looks at the link itself, whereas Read follows it and would find the new text
        // even if the write had gone through the link.
        EXPECT_FALSE(std::filesystem::is_symlink(folder.File(name))) << name;
        EXPECT_EQ(folder.Read(name), "new\n") << name;
    }
    EXPECT_EQ(folder.Read("theirs"), "someone else's file");
    EXPECT_FALSE(folder.Exists("nowhere"));
}
#endif

#ifdef _WIN32
// Windows refuses to replace a read-only file or one another program holds
// open; the rename replaces the first and waits a moment for the second.
TEST(AtomicFile, ReplacesATargetThatIsReadOnlyOrHeldOpenForAMoment) {
    TempFolder folder;
    folder.Write("READONLY.UDM", "older");
    ASSERT_TRUE(SetFileAttributesA(folder.File("READONLY.UDM").c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string text = "new";
    // The span only refers to the characters of text, which must therefore outlive both writes
    // below.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    EXPECT_TRUE(WriteFileAtomically(folder.File("READONLY.UDM"), bytes));
    EXPECT_EQ(folder.Read("READONLY.UDM"), "new");

    folder.Write("OUTPUT.USR", "older");
    // Opened as another program does, without leave to delete or rename it.
    HANDLE held = CreateFileA(folder.File("OUTPUT.USR").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle closes after 300 ms, while the main thread is already replacing the file, so the
    // replacement succeeds only if it keeps trying at least that long.
    std::thread other([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    // EXPECT rather than ASSERT: returning here would destroy a thread not yet joined, which ends
    // the whole program.
    EXPECT_TRUE(WriteFileAtomically(folder.File("OUTPUT.USR"), bytes));
    other.join();
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "new");
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}
#endif

// The second name holds the file's bytes, and stays when the first name is
// replaced; a name that exists, or a file that does not, makes none.
TEST(SecondNameOrCopy, KeepsTheFileUnderASecondName) {
    TempFolder folder;
    folder.Write("model.UDM", std::string("the older model"));
    ASSERT_TRUE(platform::SecondNameOrCopy(folder.File("model.UDM"), folder.File("kept")));
    // Replacing gives the first name a new file, so the older bytes survive under "kept" even if
    // both names shared one file; writing in place would then change both. The length 3 leaves out
    // the terminating zero.
    ASSERT_TRUE(platform::WriteFileAtomically(
        folder.File("model.UDM"), std::span(reinterpret_cast<const std::uint8_t*>("new"), 3)));
    EXPECT_EQ(folder.Read("kept"), "the older model");
    EXPECT_EQ(folder.Read("model.UDM"), "new");
    EXPECT_FALSE(platform::SecondNameOrCopy(folder.File("model.UDM"), folder.File("kept")));
    EXPECT_FALSE(platform::SecondNameOrCopy(folder.File("none"), folder.File("other")));
    // The complete list shows that the refused calls left neither "other" nor a temporary file
    // behind.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"kept", "model.UDM"}));
    EXPECT_EQ(folder.Read("kept"), "the older model");
}

TEST(OpenRegularFile, OpensRegularFilesOnly) {
    TempFolder folder;
    folder.Write("INPUT.USR", "1 2\n");
    std::FILE* file = OpenRegularFile(folder.File("INPUT.USR"));
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    // The buffer holds 8 bytes and the file 4, so a count of 4 also shows that nothing follows the
    // text.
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
    // Opening a pipe for reading normally blocks until a writer comes; none does here, so a plain
    // open would hang the test.
    EXPECT_EQ(OpenRegularFile(folder.File("PIPE")), nullptr) << "a pipe, without waiting";
#endif
}

}  // namespace
}  // namespace platform
