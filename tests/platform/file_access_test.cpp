#include "file_access.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "temp_folder.hpp"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(CreateNewFile, CreatesOnlyWhatDoesNotExist) {
    TempFolder folder;
    std::FILE* file = CreateNewFile(folder.File("NEW.UDM"));
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_EQ(folder.Read("NEW.UDM"), "new");

    EXPECT_EQ(CreateNewFile(folder.File("NEW.UDM")), nullptr);
    EXPECT_EQ(folder.Read("NEW.UDM"), "new") << "an existing file is left as it was";
    EXPECT_EQ(CreateNewFile(folder.File("missing/NEW.UDM")), nullptr);
}

// Beyond 2 GiB, where a 32-bit long (Windows) no longer reaches; the file is
// sparse, so it takes no room on the disk.
TEST(FilePositions, ReachBeyondTwoGibibytes) {
    TempFolder folder;
    const std::uint64_t size = (std::uint64_t{3} << 30) + 7;
    folder.Write("BIG", "");
    std::filesystem::resize_file(folder.File("BIG"), size);
    std::FILE* file = std::fopen(folder.File("BIG").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(SeekTo(file, size - 1));
    std::fputc('Z', file);

    EXPECT_EQ(LengthOf(file), size);
    ASSERT_TRUE(SeekTo(file, size - 1));
    EXPECT_EQ(std::fgetc(file), 'Z');
    EXPECT_FALSE(SeekTo(file, UINT64_MAX));
    std::fclose(file);
}

}  // namespace
}  // namespace platform
