#include "file_mapping.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "temp_folder.hpp"

namespace platform {
namespace {

using testing_support::TempFolder;

// Maps as a reader does: the identity taken when the file was opened.
bool MapOpened(FileMapping& mapping, std::FILE* file, std::uint64_t offset, std::uint64_t length) {
    std::optional<FileIdentity> opened = FileIdentity::Of(file);
    return opened && mapping.Map(file, offset, length, *opened);
}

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
        ASSERT_TRUE(MapOpened(mapping, file, offset, 1000)) << offset;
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
    EXPECT_FALSE(MapOpened(mapping, file, 10, 0)) << "an empty range";
    std::fclose(file);

    std::FILE* pipe = PipeReadEnd();
    ASSERT_NE(pipe, nullptr);
    EXPECT_FALSE(MapOpened(mapping, pipe, 0, 100)) << "a pipe";
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_EQ(mapping.Data(), nullptr);
    std::fclose(pipe);
}

// What was read from a mapping is a file's only while nobody rewrites that
// file in place; a file renamed over its name leaves the mapping as it was.
TEST(FileMapping, SeesItsFileWrittenInPlaceButNotReplaced) {
    TempFolder folder;
    const std::vector<std::uint8_t> bytes = Pattern(20000);
    folder.Write("DATA", bytes);
    std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    FileMapping mapping;
    ASSERT_TRUE(MapOpened(mapping, file, 100, 10000));
    std::fclose(file);
    EXPECT_TRUE(mapping.Unchanged());
#ifndef _WIN32  // Windows does not let a mapped file be replaced
    folder.Write("OTHER", Pattern(30000));
    std::filesystem::rename(folder.File("OTHER"), folder.File("DATA"));
    EXPECT_TRUE(mapping.Unchanged());
    EXPECT_EQ(std::memcmp(mapping.Data(), bytes.data() + 100, 10000), 0);
    file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_TRUE(MapOpened(mapping, file, 100, 10000));
    std::fclose(file);
#endif
    // Later than the file times' resolution.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    file = std::fopen(folder.File("DATA").c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 19000, SEEK_SET);  // past the mapped range: the file still changed
    std::fputc('x', file);
    std::fclose(file);
    EXPECT_FALSE(mapping.Unchanged());
}

// A rewrite before the mapping was made, after the reader opened the file
// (between its header and its values), is a change too; and so is a copy
// over the file that puts its old time of last writing back (cp -p, rsync
// -t --inplace): its time of last change still moves.
TEST(FileMapping, SeesARewriteSinceTheFileWasOpenedEvenWithItsTimeRestored) {
    TempFolder folder;
    folder.Write("DATA", Pattern(20000));
    std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::optional<FileIdentity> opened = FileIdentity::Of(file);
    ASSERT_TRUE(opened);
    const auto written = std::filesystem::last_write_time(folder.File("DATA"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::FILE* writer = std::fopen(folder.File("DATA").c_str(), "r+b");
    ASSERT_NE(writer, nullptr);
    std::fputs("another model", writer);  // the same length
    std::fclose(writer);
    std::filesystem::last_write_time(folder.File("DATA"), written);
    FileMapping mapping;
    ASSERT_TRUE(mapping.Map(file, 100, 10000, *opened));
    std::fclose(file);
    EXPECT_FALSE(mapping.Unchanged());
}

#ifndef _WIN32  // Windows refuses to cut a mapped file short
// A run over scattered points touches page after page of a model cut short
// under it, in any order: more pages than the kernel allows mappings
// (vm.max_map_count, 65530 by default) all read as zeros, errno is as the
// interrupted code left it, and the process keeps a handful of mappings.
TEST(FileMapping, AnyPatternOfLostPagesReadsAsZerosWithoutExhaustingMappings) {
    TempFolder folder;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 80000;
    folder.Write("BIG", "");
    std::filesystem::resize_file(folder.File("BIG"), pages * page);  // sparse
    std::FILE* file = std::fopen(folder.File("BIG").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    FileMapping mapping;
    ASSERT_TRUE(MapOpened(mapping, file, 0, pages * page));
    std::fclose(file);
    std::filesystem::resize_file(folder.File("BIG"), page);
    const volatile std::byte* bytes = mapping.Data();
    unsigned sum = 0;
    errno = ERANGE;
    // From the end backwards: every page faults on its own.
    for (std::size_t i = pages; i-- > 1;) sum += static_cast<unsigned>(bytes[i * page + 7]);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(sum, 0u);
    EXPECT_FALSE(mapping.Unchanged());
    std::ifstream maps("/proc/self/maps");
    std::size_t lines = 0;
    for (std::string line; std::getline(maps, line);) ++lines;
    EXPECT_LT(lines, 2000u) << "mappings of the process";
}

// Pages past the new end of a file cut short read as zeros instead of ending
// the program; other mappings and what lies outside them are not affected.
// A model cut short loses thousands of pages, not a handful: so does this file.
TEST(FileMapping, AFileCutShortReadsAsZerosAndIsChanged) {
    TempFolder folder;
    const std::vector<std::uint8_t> bytes = Pattern(4096 * 4096);
    folder.Write("CUT", bytes);
    folder.Write("KEPT", bytes);
    FileMapping cut, kept;
    for (auto [name, mapping] : {std::pair{"CUT", &cut}, std::pair{"KEPT", &kept}}) {
        std::FILE* file = std::fopen(folder.File(name).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(MapOpened(*mapping, file, 10, bytes.size() - 10));
        std::fclose(file);
    }
    std::filesystem::resize_file(folder.File("CUT"), 4096);
    std::vector<std::uint8_t> seen(bytes.size() - 10);
    std::memcpy(seen.data(), cut.Data(), seen.size());
    EXPECT_TRUE(std::equal(seen.begin(), seen.begin() + 4086, bytes.begin() + 10));
    EXPECT_TRUE(std::all_of(seen.begin() + 4086, seen.end(), [](auto b) { return b == 0; }));
    EXPECT_FALSE(cut.Unchanged());
    EXPECT_TRUE(kept.Unchanged());
    EXPECT_EQ(std::memcmp(kept.Data(), bytes.data() + 10, bytes.size() - 10), 0);
}

// Only the pages of mappings made here are taken care of: any other bus
// error ends the program as it always did.
TEST(FileMappingDeathTest, OtherBusErrorsStillEndTheProgram) {
    TempFolder folder;
    folder.Write("DATA", Pattern(3 * 4096));
    std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    FileMapping guarded;  // installs the handler
    ASSERT_TRUE(MapOpened(guarded, file, 0, 3 * 4096));
    void* other = mmap(nullptr, 3 * 4096, PROT_READ, MAP_SHARED, fileno(file), 0);
    ASSERT_NE(other, MAP_FAILED);
    std::fclose(file);
    std::filesystem::resize_file(folder.File("DATA"), 100);
    EXPECT_DEATH(
        {
            volatile const char* byte = static_cast<const char*>(other) + 2 * 4096;
            std::printf("%d", *byte);
        },
        "");
    munmap(other, 3 * 4096);
}

// A program holds few mappings at once; beyond those the guard can watch,
// Map refuses, and the caller reads the file instead.
TEST(FileMapping, RefusesMappingsBeyondThoseItCanGuard) {
    TempFolder folder;
    folder.Write("DATA", Pattern(100));
    std::FILE* file = std::fopen(folder.File("DATA").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<FileMapping> mappings(40);
    std::size_t made = 0;
    while (made < mappings.size() && MapOpened(mappings[made], file, 0, 100)) ++made;
    EXPECT_GT(made, 0u);
    ASSERT_LT(made, mappings.size());
    mappings[0] = FileMapping{};
    EXPECT_TRUE(MapOpened(mappings[made], file, 0, 100)) << "a released place is taken again";
    std::fclose(file);
}
#endif

}  // namespace
}  // namespace platform
