/*
 * Recognises a geoid grid by the text of its PGM header and gives its size and height scaling, or
 * nothing as soon as one check fails. ReadHeader walks the text once, gathering the three numbers
 * and handing the comment lines it passes to TakeComment, which keeps the values as text.
 * ParsePgmGeoid then converts those texts and checks them with the numbers.
 */
#include "raster_pgm_geoid.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brivane {

namespace {

constexpr long kMaxValue = 65535;

// The header's comments by name ("Offset" -> "-108") and its numbers
// (width, height, maxval), read as PGM reads them: white space and
// comment lines between the numbers.
struct HeaderParts {
    std::optional<std::string> offset, scale, origin;
    long numbers[3] = {0, 0, 0};
    int count = 0;
};

void TakeComment(std::string_view line, HeaderParts& parts) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return;
    line = line.substr(start);
    std::size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return;
    std::string_view name = line.substr(0, space);
    std::string value(line.substr(line.find_first_not_of(" \t", space)));
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // Names match whole and in this case only; when one is repeated, the last line wins.
    if (name == "Offset") parts.offset = value;
    if (name == "Scale") parts.scale = value;
    if (name == "Origin") parts.origin = value;
}

std::optional<HeaderParts> ReadHeader(std::string_view text) {
    if (text.substr(0, 2) != "P5") return std::nullopt;
    HeaderParts parts;
    std::size_t at = 2;
    // Stops at the third number, so the binary values behind maxval are not parsed, nor is a
    // comment placed after it.
    while (parts.count < 3 && at < text.size()) {
        const char c = text[at];
        if (c == '#') {
            std::size_t end = text.find('\n', at);
            // The text ends inside a comment, whose value may be cut short.
            if (end == std::string_view::npos) return std::nullopt;
            TakeComment(text.substr(at + 1, end - at - 1), parts);
            at = end + 1;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            long value = 0;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
                   value < 1000000000) {
                value = value * 10 + (text[at++] - '0');
            }
            parts.numbers[parts.count++] = value;
        } else {
            return std::nullopt;
        }
    }
    if (parts.count < 3) return std::nullopt;
    return parts;
}

std::optional<double> Number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    // The whole text must be a number: "0.003 m" is refused, and so are "inf" and "nan", which
    // strtod accepts.
    if (end == text->c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PgmGeoid> ParsePgmGeoid(std::string_view text) {
    std::optional<HeaderParts> parts = ReadHeader(text);
    if (!parts || parts->numbers[2] != kMaxValue) return std::nullopt;
    // A header without an origin passes; one that states it must match to the letter.
    if (parts->origin && *parts->origin != "90N 0E") return std::nullopt;
    std::optional<double> offset = Number(parts->offset), scale = Number(parts->scale);
    if (!offset || !scale || *scale <= 0) return std::nullopt;
    PgmGeoid geoid{parts->numbers[0], parts->numbers[1], *offset, *scale};
    // Columns over a whole turn, rows from pole to pole, at one spacing.
    if (geoid.width < 4 || geoid.width % 2 != 0 || geoid.height != geoid.width / 2 + 1) {
        // A width of 1440 means 0.25 degrees a column; 180 degrees then take 720 steps, so 721
        // rows.
        return std::nullopt;
    }
    return geoid;
}

}  // namespace brivane
