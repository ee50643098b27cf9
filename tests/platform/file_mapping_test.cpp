#include "file_mapping.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "temp_folder.hpp"

namespace platform {
namespace {

using testing_support::TempFolder;

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// Any offset, page and 64 KiB boundaries included; the mapping outlives the
// file it was made from and moves to another owner whole.
TEST(FileMapping, MapsAnyRangeOfAnOpenFile) {
    TempFolder folder;
    const std::vector<std::uint8_t> bytes = Pattern(200000);
    folder.Write("DATA", bytes);
    for (std::uint64_t offset : {0, 1, 4095, 4096, 4097, 65535, 65537, 131071, 198999}) {
        std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        FileMapping mapping;
        ASSERT_TRUE(mapping.Map(file, offset, 1000)) << offset;
        std::fclose(file);
        FileMapping moved = std::move(mapping);
        EXPECT_FALSE(mapping.IsMapped());
        ASSERT_TRUE(moved.IsMapped());
        EXPECT_EQ(std::memcmp(moved.Data(), bytes.data() + offset, 1000), 0) << offset;
        mapping = std::move(moved);
        EXPECT_EQ(std::memcmp(mapping.Data(), bytes.data() + offset, 1000), 0) << offset;
    }
}

std::FILE* PipeReadEnd() {
    int ends[2];
#ifdef _WIN32
    if (_pipe(ends, 4096, _O_BINARY) != 0) return nullptr;
    _close(ends[1]);
    return _fdopen(ends[0], "rb");
#else
    if (pipe(ends) != 0) return nullptr;
    close(ends[1]);
    return fdopen(ends[0], "rb");
#endif
}

TEST(FileMapping, RefusesWhatCannotBeMapped) {
    TempFolder folder;
    folder.Write("DATA", Pattern(100));
    std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    FileMapping mapping;
    EXPECT_FALSE(mapping.Map(file, 10, 0)) << "an empty range";
    std::fclose(file);

    std::FILE* pipe = PipeReadEnd();
    ASSERT_NE(pipe, nullptr);
    EXPECT_FALSE(mapping.Map(pipe, 0, 100)) << "a pipe";
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_EQ(mapping.Data(), nullptr);
    std::fclose(pipe);
}

}  // namespace
}  // namespace platform
