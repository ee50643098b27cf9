/*
 * Checks how SplitLine cuts a line into numbered fields and how FieldText picks one of them. One
 * table of cases covers both modes: cutting at a delimiter character, and cutting by a
 * comma-separated list of column widths. Fields count from 1, with an empty entry at index 0, and
 * FieldText relies on the count SplitLine returned to tell which fields exist.
 */
#include "line_splitter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brivane {
namespace {

// Positions count from 1 and end is one past the field, so an empty field has start equal to end.
struct Expected {
    std::string text;
    int start, end;
};

struct SplitCase {
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // and underscores only.
    const char* what;
    std::string line, separator;
    bool dropEmpty;
    int count;
    std::vector<Expected> fields;  // fields 1 on
};

class SplitLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineTest, CutsTheLineIntoFields) {
    const SplitCase& c = GetParam();
    std::vector<LineField> fields;
    int count = SplitLine(c.line, c.separator, kMaxFields, fields, c.dropEmpty);
    EXPECT_EQ(count, c.count);
    // Must stop the test here, since the loop below indexes up to the last expected field.
    ASSERT_GE(fields.size(), c.fields.size() + 1);
    EXPECT_EQ(fields[0].Text, "");
    EXPECT_EQ(fields[0].StartPos, 0);
    for (std::size_t j = 0; j < c.fields.size(); ++j) {
        EXPECT_EQ(fields[j + 1].Text, c.fields[j].text) << "field " << j + 1;
        EXPECT_EQ(fields[j + 1].StartPos, c.fields[j].start) << "field " << j + 1;
        EXPECT_EQ(fields[j + 1].EndPos, c.fields[j].end) << "field " << j + 1;
    }
}

// Only the first character of a short separator counts: "::" cuts at one colon, and "4,3" cuts at
// the 4. The five characters of "4,3,2" are widths. There the end comes from the width and not
// from the text, so "8" in a column of 2 starting at 8 ends at 10. A column past the end of the
// line is still counted but has positions 0, 0. Width 2.5 rounds to 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, SplitLineTest,
    ::testing::Values(
        SplitCase{"delimited", "1;2;3", ";", false, 3, {{"1", 1, 2}, {"2", 3, 4}, {"3", 5, 6}}},
        SplitCase{"empty_fields_kept",
                  ";;1;;2",
                  ";",
                  false,
                  5,
                  {{"", 1, 1}, {"", 2, 2}, {"1", 3, 4}, {"", 5, 5}, {"2", 6, 7}}},
        SplitCase{"empty_fields_dropped", ";;1;;2", ";", true, 2, {{"1", 3, 4}, {"2", 6, 7}}},
        SplitCase{"trailing_separator", "a,", ",", false, 2, {{"a", 1, 2}, {"", 3, 3}}},
        SplitCase{"empty_line", "", ",", false, 1, {{"", 1, 1}}},
        SplitCase{"empty_line_dropped", "", ",", true, 0, {}},
        SplitCase{"no_separator_in_line", "abc", ";", false, 1, {{"abc", 1, 4}}},
        SplitCase{"fields_not_trimmed", "1, 2", ",", false, 2, {{"1", 1, 2}, {" 2", 3, 5}}},
        SplitCase{"two_character_separator", "a::b", "::", false, 2, {{"a", 1, 2}, {":b", 3, 5}}},
        SplitCase{"three_characters_are_a_delimiter",
                  "14,3x",
                  "4,3",
                  false,
                  2,
                  {{"1", 1, 2}, {",3x", 3, 6}}},
        SplitCase{"empty_separator_one_field", "a b", "", false, 1, {{"a b", 1, 4}}},
        SplitCase{
            "widths", "12345678", "4,3,2", false, 3, {{"1234", 1, 5}, {"567", 5, 8}, {"8", 8, 10}}},
        SplitCase{
            "widths_short_line", "12", "4,3,2", false, 3, {{"12", 1, 5}, {"", 0, 0}, {"", 0, 0}}},
        SplitCase{"width_not_a_number",
                  "abcdef",
                  "2,x,3",
                  false,
                  3,
                  {{"ab", 1, 3}, {"", 3, 3}, {"cde", 3, 6}}},
        SplitCase{"negative_width_is_zero",
                  "abcdef",
                  "2,-3,2",
                  false,
                  3,
                  {{"ab", 1, 3}, {"", 3, 3}, {"cd", 3, 5}}},
        SplitCase{"width_halves_to_even",
                  "abcdef",
                  "2.5,1,1",
                  false,
                  3,
                  {{"ab", 1, 3}, {"c", 3, 4}, {"d", 4, 5}}}),
    [](const auto& info) { return info.param.what; });

TEST(SplitLine, ReportsAtMostTheFieldsAskedFor) {
    std::string line;
    // Makes 150 numbers from 0, so field 100 holds "99" and the rest is cut off by the limit.
    for (int i = 0; i < 150; ++i) line += std::to_string(i) + "\t";
    std::vector<LineField> fields;
    EXPECT_EQ(SplitLine(line, "\t", kMaxFields, fields, false), 100);
    EXPECT_EQ(fields[100].Text, "99");
    // The limit also holds for widths: five are listed and three are reported.
    EXPECT_EQ(SplitLine("12345678", "1,1,1,1,1", 3, fields, false), 3);
}

TEST(FieldText, GivesEmptyTextBeyondTheLine) {
    std::vector<LineField> fields;
    int count = SplitLine("a;b", ";", kMaxFields, fields, false);
    EXPECT_EQ(FieldText(fields, count, 2), "b");
    EXPECT_EQ(FieldText(fields, count, 3), "");
    // A column number of -1 or 0 is allowed and reads as empty, so a caller need not check it
    // first.
    EXPECT_EQ(FieldText(fields, count, -1), "");
    EXPECT_EQ(FieldText(fields, count, 0), "");
}

}  // namespace
}  // namespace brivane
