/*
 * Tests the import command line's parser and its help text. ParseOptions takes the arguments as a
 * list of strings and either fills a structure, whose fields are compared one by one, or refuses,
 * in which case RefusalOf yields the message to compare. The tests share no state and can run in
 * any order.
 */
#include "import_options.hpp"

#include <gtest/gtest.h>

#include <span>

#include "catalogues.hpp"
#include "refusal.hpp"
#include "source_table.hpp"

namespace brivane::cli {
namespace {

TEST(ParseOptions, StoresEveryOptionInItsField) {
    // Flags without a value, such as --local-side, stand directly before another option: a parser
    // that took a value for them would swallow --delimiter and lose its "4,3,2".
    ImportOptions o = ParseOptions({"--source",        "Norway",
                                    "--file",          "m.txt",
                                    "--coordinates",   "Grid",
                                    "--angular-units", "Gons",
                                    "--linear-units",  "US Feet",
                                    "--spacing-x",     "0,5",
                                    "--spacing-y",     "0:3:0",
                                    "--exclude-code",  "99",
                                    "--hemisphere",    "S",
                                    "--ellipsoid",     "Airy",
                                    "--interpolation", "9 Points",
                                    "--instrument",    "Vexil",
                                    "--local-side",    "--delimiter",
                                    "4,3,2",           "--separate-consecutive",
                                    "--start-line",    "7",
                                    "--role",          "Code=1",
                                    "--role",          "Grid Easting=12",
                                    "--output",        "m.UDM",
                                    "--overwrite"});
    EXPECT_EQ(o.source, "Norway");
    EXPECT_EQ(o.file, "m.txt");
    EXPECT_EQ(o.coordinates, "Grid");
    EXPECT_EQ(o.angularUnits, "Gons");
    EXPECT_EQ(o.linearUnits, "US Feet");
    // Spacings come back as typed, with decimal comma or colons. Of the values given here, only
    // the start line and the role columns are turned into numbers.
    EXPECT_EQ(o.spacingX, "0,5");
    EXPECT_EQ(o.spacingY, "0:3:0");
    EXPECT_EQ(o.excludeCode, "99");
    EXPECT_EQ(o.hemisphere, "S");
    EXPECT_EQ(o.ellipsoid, "Airy");
    EXPECT_EQ(o.interpolation, "9 Points");
    EXPECT_EQ(o.instrument, "Vexil");
    EXPECT_EQ(o.delimiter, "4,3,2");
    EXPECT_EQ(o.startLine, 7);
    // An assertion that ends the test, because the lines below index the list. Repeated --role
    // options add up in command-line order, whereas a second --file is refused.
    ASSERT_EQ(o.roles.size(), 2u);
    EXPECT_EQ(o.roles[0].name, "Code");
    EXPECT_EQ(o.roles[0].column, 1);
    // The name may hold a space, as the argument is split at its equals sign and not at white
    // space.
    EXPECT_EQ(o.roles[1].name, "Grid Easting");
    EXPECT_EQ(o.roles[1].column, 12);
    EXPECT_EQ(o.output, "m.UDM");
    EXPECT_TRUE(o.localSide && o.separateConsecutive && o.overwrite);
    EXPECT_FALSE(o.help);
}

TEST(ParseOptions, LeavesWhatIsNotGivenUnset) {
    ImportOptions o = ParseOptions({"--help"});
    EXPECT_TRUE(o.help);
    // A text field that was not given is unset, which differs from one given as an empty text.
    EXPECT_FALSE(o.source || o.file || o.startLine || o.output);
    EXPECT_FALSE(o.localSide || o.separateConsecutive || o.overwrite);
    EXPECT_TRUE(o.roles.empty());
}

TEST(ParseOptions, RefusesMalformedCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each case breaks one rule. "2x" starts with a digit, so it shows that the whole text must be
    // a number. The three --role cases lack in turn the equals sign, the name and a numeric
    // column.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\"; --help lists the options"},
        {{"model.txt"}, "unexpected argument \"model.txt\""},
        {{"--source", "Norway", "--file"}, "--file needs a value"},
        {{"--file", "a", "--file", "b"}, "--file is given twice"},
        {{"--start-line", "2x"}, "--start-line takes a line number, not \"2x\""},
        {{"--role", "Code"}, "--role takes NAME=COLUMN, such as Separation=4, not \"Code\""},
        {{"--role", "=2"}, "--role takes NAME=COLUMN, such as Separation=4, not \"=2\""},
        {{"--role", "Code=one"},
         "--role takes NAME=COLUMN, such as Separation=4, not \"Code=one\""},
    };
    for (const Case& c : cases) {
        // The full message is compared, so rewording one in the parser means changing its case
        // here.
        EXPECT_EQ(RefusalOf([&] { ParseOptions(c.arguments); }), c.message);
    }
}

TEST(HelpText, ListsTheCaptionsOfTheWindowsLists) {
    std::string help = HelpText();
    // Kept in a named vector because the span below only points at its elements, which must live
    // until the loop ends.
    const std::vector<std::string_view> sourceCaptions = ModelSourceCaptions();
    for (auto captions : {std::span<const std::string_view>(sourceCaptions),
                          std::span<const std::string_view>(kAngularUnitCaptions),
                          std::span<const std::string_view>(kLinearUnitCaptions),
                          std::span<const std::string_view>(kInterpolationCaptions)}) {
        for (std::string_view caption : captions) {
            // The quotes are part of the search, so a caption is not found inside a longer one:
            // "US Feet" alone would not satisfy a search for "Feet". A failure prints the caption.
            EXPECT_NE(help.find('"' + std::string(caption) + '"'), std::string::npos) << caption;
        }
    }
}

}  // namespace
}  // namespace brivane::cli
