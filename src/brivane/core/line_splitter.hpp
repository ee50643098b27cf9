// Cutting a text line into fields, by a delimiter or by fixed column widths.
#pragma once

#include <string_view>
#include <vector>

namespace brivane {

// One field of a split line. The text is a view into the line and is valid as
// long as the line is.
struct LineField {
    std::string_view Text;
    int StartPos = 0;  // 1-based position of the first character; 0 beyond the line
    int EndPos = 0;    // delimiter position (line length + 1 for the last field),
                       // or StartPos + width; 0 beyond the line
};

// The greatest number of fields the readers and previews ask for.
constexpr int kMaxFields = 100;

// Splits `line` into `fields`: element 0 stays empty, field j is element j.
// A separator of 4 or more characters is a list of column widths separated by
// "," (fixed-width mode: every width gives a field, empty beyond the line's
// end; a width that is not a number or negative is 0); a shorter one is a
// delimiter, searched for as a whole (an empty one never matches: the line is
// one field). With `dropEmpty`, empty delimited fields are left out. Returns
// the number of fields, at most `maxFields`.
int SplitLine(std::string_view line, std::string_view separator, int maxFields,
              std::vector<LineField>& fields, bool dropEmpty);

// Whether `line` holds more than blanks: a line of blanks is read as no line.
inline bool HasNonSpace(std::string_view line) {
    return line.find_first_not_of(' ') != line.npos;
}

// The text of field `j`, or empty text when the line has no such field.
inline std::string_view FieldText(const std::vector<LineField>& fields, int count, int j) {
    return j >= 1 && j <= count ? fields[j].Text : std::string_view{};
}

}  // namespace brivane
