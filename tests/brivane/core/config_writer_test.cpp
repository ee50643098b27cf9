/*
 * Checks how Undix.INI is written for the calculator, and which model file names are reported
 * because the calculator could not read them back. WriteCalculatorConfig is given no folder, so
 * its tests make a temporary folder the working one before the call and then inspect what is in
 * it. UnreadableModelName is called on the name alone and needs no folder.
 */
#include "config_writer.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;
using testing_support::WorkingFolder;

// Spells out the whole file, line ends and trailing blanks included, so the comparison is byte for
// byte. The language is fixed here, so a caller must have written the file with ENGLISH.
std::string Expected(const std::string& file, const std::string& method) {
    return "#   File name geoid model\r\n[File]=" + file +
           "\r\n#   ENGLISH \r\n#   SPANISH \r\n[Language]=ENGLISH\r\n"
           "#   1    -> Interpolation by 4 Points  (bilinear)\r\n"
           "#   2    -> Interpolation by 16 Points (bispline)\r\n"
           "#   3    -> Interpolation by 4 Points ReciprocalDistance\r\n"
           "#   4    -> Interpolation by 9 Points  (biquadratic) \r\n"
           "[Interpolation]=" +
           method + "\r\n";
}

TEST(WriteCalculatorConfig, WritesTheTenLinesWithTheMethodNumber) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"/data/MODEL.UDM", "9 Points", "MODEL.UDM", "4"},  // the 9-point biquadratic
        {"MODEL.UDM", "4 Points", "MODEL.UDM", "1"},
        {"/data/MY MODEL.UDM", "16 Points", "MY MODEL.UDM", "2"},
        {"/data/M.UDM", "16 points", "M.UDM", "16 points"},  // exact captions only
    };
    for (auto [model, interpolation, file, method] : cases) {
        // Declared before WorkingFolder so that it outlives it: locals are destroyed in reverse
        // order.
        TempFolder folder;
        WorkingFolder here(folder.Path());
        // The expected text is far shorter than 2000 bytes, so a tail of old content left behind
        // would fail the comparison.
        folder.Write("Undix.INI", std::string(2000, 'x'));  // an earlier, longer file
        ASSERT_TRUE(WriteCalculatorConfig(model, "ENGLISH", interpolation));
        EXPECT_EQ(folder.Read("Undix.INI"), Expected(file, method)) << model;
    }
}

TEST(WriteCalculatorConfig, TellsWhenTheFileCannotBeWritten) {
    TempFolder folder;
    WorkingFolder here(folder.Path());
    // A directory holding the name makes the write fail. It is also the one entry that the count
    // below expects to find.
    std::filesystem::create_directory(folder.File("Undix.INI"));
    EXPECT_FALSE(WriteCalculatorConfig("M.UDM", "ENGLISH", "4 Points"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WriteCalculatorConfig, ReplacesALinkOfThatNameInsteadOfWritingThroughIt) {
    TempFolder folder, elsewhere;
    elsewhere.Write("target.txt", "not ours");
    std::error_code error;
    // The error_code overload reports failure without throwing, so a system that refuses links
    // skips the test and does not fail it.
    std::filesystem::create_symlink(elsewhere.File("target.txt"), folder.File("Undix.INI"), error);
    if (error) GTEST_SKIP() << "this system makes no symbolic links here";
    WorkingFolder here(folder.Path());
    ASSERT_TRUE(WriteCalculatorConfig("M.UDM", "ENGLISH", "4 Points"));
    EXPECT_EQ(elsewhere.Read("target.txt"), "not ours");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.File("Undix.INI")));
    EXPECT_EQ(folder.Read("Undix.INI"), Expected("M.UDM", "1"));
}

TEST(UnreadableModelName, NamesTheCharacterTheCalculatorCannotReadBack) {
    const struct {
        std::string name;
        // Empty when the name can be read back, otherwise the complete message, with control
        // characters written as \x and two hex digits.
        std::optional<std::string> message;
    } cases[] = {
        {"NL_geoid-2018.UDM", std::nullopt},
        {"mod\xC3\xA8le.UDM", std::nullopt},  // UTF-8 letters are bytes like any other
        {"geoid=2018.UDM",
         "The file name geoid=2018.UDM has \"=\": the calculator could not read the model's name "
         "back from Undix.INI. Choose a name without it."},
        {"new\n[File]=old.UDM\n#.UDM",
         "The file name new\\x0A[File]=old.UDM\\x0A#.UDM has the control character \\x0A: the "
         "calculator could not read the model's name back from Undix.INI. Choose a name without "
         "it."},
        {"a\x7F.UDM",
         "The file name a\\x7F.UDM has the control character \\x7F: the calculator could not "
         "read the model's name back from Undix.INI. Choose a name without it."},
        {"NL geoid.UDM",
         "The file name NL geoid.UDM has a blank: the calculator reads the model's name only up "
         "to its first blank. Choose a name without blanks."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnreadableModelName(c.name), c.message);
    }
}

}  // namespace
}  // namespace brivane
