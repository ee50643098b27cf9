/*
 * Turns a typed angle or decimal number into a double, or into nothing when any part of the text
 * is left over. ParseAngle first rewrites the typographic marks, then strips a leading sign or a
 * trailing hemisphere letter, and hands the bare rest to Sexagesimal. TakeNumber does the number
 * reading for both parsers and shortens the view it is given, so what remains after it is what the
 * caller must still account for.
 */
#include "angle_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace udm {

namespace {

// The text with the typographic marks (°, ′, ″ and '') as d, ' and ".
std::string PlainMarks(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("\xC2\xB0")) {
            // The loop's own ++i steps over the last byte of a mark, so i moves by one less than
            // the mark's length: 1 for the two bytes of the degree sign, 2 for the three-byte
            // primes.
            plain += 'd', i += 1;
        } else if (rest.starts_with("\xE2\x80\xB2")) {
            plain += '\'', i += 2;
        } else if (rest.starts_with("\xE2\x80\xB3") || rest.starts_with("''")) {
            plain += '"', i += rest[0] == '\'' ? 1 : 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// An unsigned decimal number at the start of `text`, which it moves past.
std::optional<double> TakeNumber(std::string_view& text) {
    // from_chars would also take a minus sign, "inf" or "nan"; asking for a digit or a point first
    // keeps them out, so "--5" and "52d-30" are refused.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
        return std::nullopt;
    }
    double value = 0;
    // The fixed format takes no exponent: of "1e3" it reads 1 and leaves "e3", which the callers
    // refuse as leftover text.
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{}) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool IsWhole(double value) {
    return value == std::floor(value);
}

// Degrees, minutes and seconds without sign or letter: "52", "52.5",
// "52d30'", "52d22'23.1"" (the last mark may be left out).
std::optional<double> Sexagesimal(std::string_view text, std::string& why) {
    std::optional<double> degrees = TakeNumber(text);
    if (!degrees) return std::nullopt;
    if (text.empty()) return degrees;
    if (text[0] != 'd') return std::nullopt;
    text.remove_prefix(1);
    double minutes = 0, seconds = 0;
    if (std::optional<double> m = TakeNumber(text)) {
        minutes = *m;
        if (!text.empty() && text[0] == '\'') text.remove_prefix(1);
        if (std::optional<double> s = TakeNumber(text)) {
            seconds = *s;
            if (!text.empty() && text[0] == '"') text.remove_prefix(1);
            // A part may have a fraction only when no smaller part follows: "52d22.5'" passes,
            // "52d22.5'10" does not, and neither does "52.5d30'".
            if (!IsWhole(minutes)) return std::nullopt;
        }
        if (!IsWhole(*degrees)) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    if (minutes >= 60 || seconds >= 60) {
        why = "minutes and seconds must be below 60";
        return std::nullopt;
    }
    // For 52d22'23.1" this is 52 + 0.366667 + 0.006417 = 52.373083.
    return *degrees + minutes / 60 + seconds / 3600;
}

}  // namespace

std::optional<double> ParseAngle(std::string_view text, Axis axis, std::string& why) {
    std::string plain = PlainMarks(text);
    std::string_view rest = plain;
    double sign = 1;
    bool signed_ = !rest.empty() && (rest[0] == '-' || rest[0] == '+');
    if (signed_) {
        if (rest[0] == '-') sign = -1;
        rest.remove_prefix(1);
    }
    const std::string_view letters = axis == Axis::Latitude ? "NSns" : "EWew";
    const std::string_view others = axis == Axis::Latitude ? "EWew" : "NSns";
    // Looked at before the axis's own letters so that a swapped pair of coordinates gets a reason
    // of its own.
    if (!rest.empty() && others.find(rest.back()) != std::string_view::npos) {
        why = axis == Axis::Latitude ? "a latitude takes N or S" : "a longitude takes E or W";
        return std::nullopt;
    }
    if (!rest.empty() && letters.find(rest.back()) != std::string_view::npos) {
        if (signed_) {
            why = "give either a sign or a hemisphere letter";
            return std::nullopt;
        }
        // The second and fourth letters are S and s, or W and w, the negative halves of the axes.
        if (rest.back() == letters[1] || rest.back() == letters[3]) sign = -1;
        rest.remove_suffix(1);
    }
    // Sexagesimal sets `why` only for minutes or seconds out of range; for other malformed text it
    // stays as the caller passed it.
    std::optional<double> degrees = Sexagesimal(rest, why);
    if (!degrees) return std::nullopt;
    // The sign is still apart here, so one comparison covers both poles.
    if (axis == Axis::Latitude && *degrees > 90) {
        why = "a latitude lies within 90 degrees of the equator";
        return std::nullopt;
    }
    return sign * *degrees;
}

std::optional<double> ParseDecimal(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-') sign = -1;
        text.remove_prefix(1);
    }
    std::optional<double> value = TakeNumber(text);
    if (!value || !text.empty()) return std::nullopt;
    return sign * *value;
}

}  // namespace udm
