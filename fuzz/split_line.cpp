// SplitLine on any line. The first byte chooses the separator's length (0 to
// 15 bytes, taken after the second byte; from 4 bytes on a list of column
// widths) and whether empty fields are dropped, the second the most fields
// asked for (1 to 100); the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "line_splitter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t separatorLength = data[0] & 0x0F;
    const bool dropEmpty = (data[0] & 0x10) != 0;
    const int maxFields = data[1] % brivane::kMaxFields + 1;
    if (size < 2 + separatorLength) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = input.substr(2, separatorLength);
    const std::string_view line = input.substr(2 + separatorLength);

    std::vector<brivane::LineField> fields;
    const int count = brivane::SplitLine(line, separator, maxFields, fields, dropEmpty);
    fuzz::Require(count >= 0 && count <= maxFields, "at most the fields asked for");
    fuzz::Require(fields.size() > static_cast<std::size_t>(count), "every field is in the list");
    fuzz::Require(fields[0].Text.empty(), "element 0 stays empty");
    for (int j = 1; j <= count; ++j) {
        const std::string_view text = fields[j].Text;
        fuzz::Require(text.empty() || (text.data() >= line.data() &&
                                       text.data() + text.size() <= line.data() + line.size()),
                      "a field lies within the line");
    }
    return 0;
}
