/*
 * Checks how text files are split into lines and how reading resumes at a remembered place. Each
 * test writes its own temporary file, so the exact bytes, line ends included, are known.
 */
#include "text_file.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

std::vector<std::string> Lines(const std::string& text) {
    TempFolder folder;
    folder.Write("t.txt", text);
    TextFile file;
    EXPECT_TRUE(file.Open(folder.File("t.txt")));
    // Each line is copied into a string of its own, because a string_view does not own the
    // characters it refers to.
    std::vector<std::string> lines;
    std::string_view line;
    while (file.ReadLine(line)) lines.emplace_back(line);
    // At the end the position must equal the byte count, so line ends are counted as well as text.
    EXPECT_EQ(file.Position(), text.size());
    return lines;
}

using Texts = std::vector<std::string>;

TEST(TextFile, EndsLinesAtCrLfCrOrLf) {
    EXPECT_EQ(Lines("a\r\nb\rc\nd"), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines("a\r\n"), (Texts{"a"}));
    EXPECT_EQ(Lines("a\n\nb\n"), (Texts{"a", "", "b"}));
    // The first CR stands alone and ends one empty line; the second forms a pair with the LF and
    // ends another. A line end closing the file starts no further line.
    EXPECT_EQ(Lines("\r\r\n"), (Texts{"", ""}));
    EXPECT_EQ(Lines(""), Texts{});
}

// With 65535 characters before it, the CR is the last byte of the first 65536 and the LF the first
// byte after them.
TEST(TextFile, ReadsLinesAcrossItsBufferAndLongerThanIt) {
    // A CR LF split by the 64 KiB chunk, and a line of 200 KB.
    std::string first(65535, 'x');
    std::string longLine(200000, 'y');
    EXPECT_EQ(Lines(first + "\r\nz\r\n" + longLine + "\rw"), (Texts{first, "z", longLine, "w"}));
}

TEST(TextFile, GoesBackToARememberedPosition) {
    TempFolder folder;
    folder.Write("t.txt", "h1\nh2\na\nb\n");
    TextFile file;
    ASSERT_TRUE(file.Open(folder.File("t.txt")));
    EXPECT_EQ(file.Size(), 10u);
    file.SkipLines(2);
    // Two header lines of three bytes each make this 6, the offset of "a".
    std::uint64_t start = file.Position();
    std::string_view line;
    while (file.ReadLine(line)) {
    }
    EXPECT_TRUE(file.AtEnd());
    file.Seek(start);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "a");
}

TEST(TextFile, RefusesMissingFilesAndFolders) {
    TempFolder folder;
    TextFile file;
    EXPECT_FALSE(file.Open(folder.File("none.txt")));
    EXPECT_FALSE(file.Open(folder.Path().string()));
}

}  // namespace
}  // namespace brivane
