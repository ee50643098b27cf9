/*
 * Checks how an INI text becomes the three strings of a Configuration, and how the INI file's name
 * is derived from the program's path. The parameterised cases each write their text to a fresh
 * temporary folder, read it back through ReadIniFile and compare all three strings. Separate tests
 * cover paths that cannot be read as a configuration, where the result is 1 instead of 0. The name
 * cases need no file, since they compare strings alone.
 */
#include "configuration.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "run_driver.hpp"
#include "temp_folder.hpp"

namespace undix {
namespace {

using testing_support::TempFolder;

// The last three strings are the expected values. An empty one means the text leaves that field of
// a new Configuration empty.
struct IniCase {
    const char* name;
    std::string text;
    std::string model, language, interpolation;
};

class ReadIniFileTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(ReadIniFileTest, ReadsTheKeysAsTheCalculatorDefinesThem) {
    const IniCase& c = GetParam();
    TempFolder folder;
    folder.Write("Undix.INI", c.text);
    Configuration configuration;
    // An assertion that ends the test on failure, so the fields are not compared after an
    // unsuccessful read.
    ASSERT_EQ(ReadIniFile(folder.File("Undix.INI"), configuration), 0);
    EXPECT_EQ(configuration.modelName, c.model);
    EXPECT_EQ(configuration.cLanguage, c.language);
    EXPECT_EQ(configuration.cInterpolation, c.interpolation);
}

// Compared in full, so a value cut at any length below 1000 fails the case.
const std::string kLongName(1000, 'M');

// Each name becomes part of a test name, so it must be unique and hold just letters, digits and
// underscores. The NUL case passes its length, 11, because a std::string built from the bare
// literal would end at the NUL and lose the B and the line end.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadIniFileTest,
    ::testing::Values(
        IniCase{"plain", "[File]=OSTNGM02.UDM\r\n[Language]=ENGLISH\r\n[Interpolation]=1\r\n",
                "OSTNGM02.UDM", "ENGLISH", "1"},
        IniCase{
            "any_order_with_comments",
            "# model\r\n[Interpolation]=4\r\n  # note\r\n[Language]=SPANISH\r\n[File]=A.UDM\r\n",
            "A.UDM", "SPANISH", "4"},
        IniCase{"blanks_around_key_and_value", "   [File]  =  A.UDM   remark\n", "A.UDM", "", ""},
        IniCase{"two_equals_take_the_first_value", "[File]=A=B\n", "A", "", ""},
        IniCase{"equals_in_a_row_count_as_one", "[File]===A\n", "A", "", ""},
        IniCase{"key_without_equals_has_no_value", "[File]=X\n[File] Y\n", "X", "", ""},
        IniCase{"key_with_empty_value_keeps_target", "[File]=X\n[File]=   \n", "X", "", ""},
        IniCase{"lower_case_key_is_ignored", "[file]=A.UDM\n", "", "", ""},
        IniCase{"key_after_other_character_is_ignored", "#[File]=A.UDM\nx[File]=B\n", "", "", ""},
        IniCase{"last_occurrence_wins", "[File]=A\n[File]=B\n", "B", "", ""},
        IniCase{"key_word_may_run_on", "[Interpolation]x=2\n", "", "", "2"},
        IniCase{"trailing_empty_lines", "[File]=A\r\n\r\n\r\n", "A", "", ""},
        IniCase{"last_line_without_line_end", "[Language]=E\n[File]=A", "A", "E", ""},
        IniCase{"tab_separated", "\t[Language]\t=\tSPANISH\t\r\n", "", "SPANISH", ""},
        IniCase{"text_after_nul_is_not_read", std::string("[File]=A\0B\n", 11), "A", "", ""},
        IniCase{"long_value_in_full", "[File]=" + kLongName + "\n", kLongName, "", ""},
        // As editors write it.
        IniCase{"cr_only_line_ends", "[File]=A.UDM\r[Language]=SPANISH\r[Interpolation]=2\r",
                "A.UDM", "SPANISH", "2"},
        IniCase{"byte_order_mark", "\xEF\xBB\xBF[File]=A.UDM\r\n[Language]=E\r\n", "A.UDM", "E",
                ""},
        IniCase{"byte_order_mark_only_at_the_start", "[File]=A\n\xEF\xBB\xBF[File]=B\n", "A", "",
                ""},
        IniCase{"mixed_line_ends", "[File]=A\r\n[Language]=S\n[Interpolation]=4\r", "A", "S", "4"}),
    [](const auto& info) { return info.param.name; });

// The folder is new and nothing is written to it, so the path names no file.
TEST(ReadIniFile, MissingFileIsReported) {
    TempFolder folder;
    Configuration configuration;
    EXPECT_EQ(ReadIniFile(folder.File("Undix.INI"), configuration), 1);
}

// A folder or a pipe is no configuration file (and a pipe would be waited on).
TEST(ReadIniFile, OnlyARegularFileIsRead) {
    // The folder takes the very name of the INI file, so the path exists and a mere test for
    // existence would accept it.
    TempFolder folder;
    std::filesystem::create_directory(folder.File("Undix.INI"));
    Configuration configuration;
    EXPECT_EQ(ReadIniFile(folder.File("Undix.INI"), configuration), 1);
#ifndef _WIN32
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // reader that opened it first would hang the test. Mode 0600 gives the owner access, so
    // permissions are not what makes the read fail.
    ASSERT_EQ(mkfifo(folder.File("Pipe.INI").c_str(), 0600), 0);
    EXPECT_EQ(ReadIniFile(folder.File("Pipe.INI"), configuration), 1);
#endif
}

// The folder goes first, then the text from the last dot, then .INI is added:
// /opt/geoid/Undix.v2.exe becomes Undix.v2.exe, Undix.v2 and finally Undix.v2.INI. Taking the
// folder off first matters for /opt/geo.id/Undix, whose only dot belongs to a folder.
TEST(IniFileNameFor, TakesTheProgramFileNameWithoutItsLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/geoid/Undix", "Undix.INI"},
        {"Undix", "Undix.INI"},
        {"/opt/geoid/Undix.exe", "Undix.INI"},
        {"/opt/geoid/Undix.v2.exe", "Undix.v2.INI"},
        {"/opt/geo.id/Undix", "Undix.INI"},
        {"./Calc", "Calc.INI"},
        {"", ".INI"},
#ifdef _WIN32
        // As Windows callers give it: a drive, backslashes, or both separators.
        {"C:\\Survey\\Undix.exe", "Undix.INI"},
        {"C:\\Survey.v2/bin\\Calc.EXE", "Calc.INI"},
#endif
    };
    // The path is streamed into the message because all cases share one line, which alone would
    // not tell which failed.
    for (auto [program, expected] : cases) EXPECT_EQ(IniFileNameFor(program), expected) << program;
}

}  // namespace
}  // namespace undix
