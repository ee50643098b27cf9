/*
 * Cuts a line into fields in one of two ways, chosen by the length of the separator alone.
 * SplitLine first resets the caller's vector to the empty element 0, on which both ways build, and
 * both count positions from 1.
 */
#include "line_splitter.hpp"

#include <algorithm>

#include "numbers.hpp"

namespace brivane {

namespace {

constexpr std::size_t kShortestWidthList = 4;
constexpr double kLargestWidth = 32767;

// A width piece read as a number, rounded halves to even, within 0 to 32767.
int WidthOf(std::string_view piece) {
    double width = RoundHalfEven(TextToDouble(piece));
    // Written as a negation so that NaN gives 0 too, as "-5" does; "2.5" gives 2 and "99999" gives
    // 32767.
    if (!(width > 0)) return 0;
    return static_cast<int>(std::min(width, kLargestWidth));
}

// Widths "5,3,4" cut "ABCDEFGHIJ" into "ABCDE", "FGH" and "IJ"; the last starts at 9 and ends at
// 13, beyond the line.
int SplitFixedWidths(std::string_view line, std::string_view widths, int maxFields,
                     std::vector<LineField>& fields) {
    int count = static_cast<int>(std::count(widths.begin(), widths.end(), ',')) + 1;
    fields.resize(static_cast<std::size_t>(count) + 1);
    std::size_t pos = 1;
    for (int k = 1; k <= count; ++k) {
        std::size_t comma = widths.find(',');
        std::string_view piece = widths.substr(0, comma);
        widths.remove_prefix(comma == std::string_view::npos ? widths.size() : comma + 1);
        // The remaining fields keep the empty defaults from the resize but still count.
        if (pos > line.size()) break;
        int width = WidthOf(piece);
        fields[k] = {line.substr(pos - 1, static_cast<std::size_t>(width)), static_cast<int>(pos),
                     static_cast<int>(pos) + width};
        pos += static_cast<std::size_t>(width);
    }
    return std::min(count, maxFields);
}

int SplitDelimited(std::string_view line, std::string_view separator, int maxFields,
                   std::vector<LineField>& fields, bool dropEmpty) {
    int count = 0;
    std::size_t pos = 1;
    for (;;) {
        std::size_t found =
            separator.empty() ? std::string_view::npos : line.find(separator, pos - 1);
        std::size_t p = found == std::string_view::npos ? line.size() + 1 : found + 1;
        // An empty field has p equal to pos: "a,,b" cut at "," gives three fields, or two with
        // dropEmpty.
        if (count < maxFields && (p > pos || !dropEmpty)) {
            ++count;
            fields.push_back(
                {line.substr(pos - 1, p - pos), static_cast<int>(pos), static_cast<int>(p)});
        }
        // Once maxFields is reached, the rest of the line is left out.
        if (p == line.size() + 1 || count == maxFields) return count;
        pos = p + 1;
    }
}

}  // namespace

int SplitLine(std::string_view line, std::string_view separator, int maxFields,
              std::vector<LineField>& fields, bool dropEmpty) {
    fields.assign(1, LineField{});
    if (separator.size() >= kShortestWidthList) {
        return SplitFixedWidths(line, separator, maxFields, fields);
    }
    return SplitDelimited(line, separator, maxFields, fields, dropEmpty);
}

}  // namespace brivane
