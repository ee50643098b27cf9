/*
 * Reads numbers from text, writes them with a point, converts angles to radians, and shows
 * progress and errors. The text readers meet in ReadLeadingNumber, which tries the quick
 * ReadPlainNumber first and falls back on a NumberScanner walk that rewrites the number for
 * ParseDecimal. Both routes must give the same value for the same text, so a change to the rules
 * of one has to be made in the other.
 */
#include "numbers.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "user_interface.hpp"

namespace brivane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a text, skipping blanks, one character at a time; "," reads as "."
// when `commaIsPoint`, otherwise it ends the number like any other character.
class NumberScanner {
  public:
    NumberScanner(std::string_view text, bool commaIsPoint)
        : text_(text), commaIsPoint_(commaIsPoint) {}

    // Blanks are passed before looking, so "1 234" reads as 1234. Repeated calls return the same
    // character until Take, and the end of the text gives a zero character, which no caller
    // accepts as part of a number.
    char Peek() {
        while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
        if (position_ >= text_.size()) return '\0';
        char c = text_[position_];
        return c == ',' && commaIsPoint_ ? '.' : c;
    }
    // Call only after Peek, which has left the position on the character to consume.
    void Take() { ++position_; }

  private:
    // Only a view: the text must outlive the scanner.
    std::string_view text_;
    bool commaIsPoint_;
    std::size_t position_ = 0;
};

// Digits of `base` as an integer ("&H1F", "&O17" after the prefix).
double ReadInteger(NumberScanner& scan, int base) {
    double value = 0;
    for (;;) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(scan.Peek())));
        // A character that is no digit gets the value `base`, so one test ends the number both for
        // it and for a digit too large: "&O18" reads 1. "&H1F" gives 1 x 16 + 15 = 31.
        int digit = IsDigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : base;
        if (digit >= base) return value;
        value = value * base + digit;
        scan.Take();
    }
}

// Copies the decimal number at the scanner into `number` in the form
// from_chars reads: [-]digits[.digits][e[-]digits].
void CollectDecimal(NumberScanner& scan, std::string& number) {
    // A plus sign is consumed but not copied, because from_chars accepts only a minus.
    if (scan.Peek() == '+' || scan.Peek() == '-') {
        if (scan.Peek() == '-') number += '-';
        scan.Take();
    }
    bool point = false;
    // A second point ends the number, so "1.2.3" leaves "1.2".
    for (char c = scan.Peek(); IsDigit(c) || (c == '.' && !point); c = scan.Peek()) {
        point = point || c == '.';
        number += c;
        scan.Take();
    }
    // An exponent marked D is written as "e", the form from_chars knows: "1.5D-3" becomes
    // "1.5e-3".
    char e = static_cast<char>(std::toupper(static_cast<unsigned char>(scan.Peek())));
    if (e != 'E' && e != 'D') return;
    scan.Take();
    std::string exponent = "e";
    if (scan.Peek() == '+' || scan.Peek() == '-') {
        if (scan.Peek() == '-') exponent += '-';
        scan.Take();
    }
    bool digits = false;
    for (char c = scan.Peek(); IsDigit(c); c = scan.Peek()) {
        exponent += c;
        digits = true;
        scan.Take();
    }
    // An exponent without digits is dropped, so "5E+" still reads 5.
    if (digits) number += exponent;
}

double ParseDecimal(const std::string& number) {
    const char* first = number.data();
    const char* last = first + number.size();
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars leaves the value unset when it is out of range; strtod gives infinity for "1e999"
    // and zero for "1e-999".
    if (error == std::errc::result_out_of_range) return std::strtod(number.c_str(), nullptr);
    if (error != std::errc{}) return 0;  // no digits: "", "-", "."
    return value;
}

// A text of digits, points, signs and E only (no blank, comma, D, "&" or other
// letter) reads as from_chars reads it, which is far quicker than the rules'
// character walk; most fields of a model are such. Nothing for a text that
// is not plain, or whose number is beyond a double.
std::optional<double> ReadPlainNumber(std::string_view text) {
    auto plain = [](char c) {
        return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    };
    if (text.empty() || !std::all_of(text.begin(), text.end(), plain)) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes "-" only
    // After a dropped plus, from_chars would read "+-5" as -5, whereas the character walk allows
    // one sign and finds no digit. Returning 0 keeps the two in step.
    if (first != text.data() && first != last && (*first == '-' || *first == '+')) return 0.0;
    double value = 0;
    auto [stop, error] = std::from_chars(first, last, value);
    if (error == std::errc::invalid_argument) return 0.0;
    if (error != std::errc{}) return std::nullopt;
    return value;
}

double ReadLeadingNumber(std::string_view text, bool commaIsPoint) {
    // The comma rule does not matter here, since a text with a comma is never plain.
    if (std::optional<double> plain = ReadPlainNumber(text)) return *plain;
    NumberScanner scan(text, commaIsPoint);
    if (scan.Peek() == '&') {
        scan.Take();
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(scan.Peek())));
        if (kind != 'H' && kind != 'O') return 0;
        scan.Take();
        return ReadInteger(scan, kind == 'H' ? 16 : 8);
    }
    // The buffer is kept per thread so its storage serves one field after another; it must be
    // cleared, as it still holds the previous number.
    thread_local std::string number;
    number.clear();
    CollectDecimal(scan, number);
    return ParseDecimal(number);
}

}  // namespace

double TextToDouble(std::string_view text) {
    return ReadLeadingNumber(text, true);
}

double TextToDoublePointOnly(std::string_view text) {
    return ReadLeadingNumber(text, false);
}

double NumberAfterLetters(std::string_view text) {
    constexpr unsigned char kFirstLetter = 'A';
    // The unsigned comparison makes bytes above 127 count as letters. A blank stops the skipping,
    // but TextToDouble passes it, so "N 40" reads 40.
    std::size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) >= kFirstLetter) ++start;
    return TextToDouble(text.substr(start));
}

std::string FormatWithPoint(double value, std::string_view pattern) {
    std::size_t point = pattern.find('.');
    std::string_view integerPattern = pattern.substr(0, point);
    int decimals = 0;
    if (point != std::string_view::npos) {
        // "#" counts like "0" after the point, so no trailing zeros are trimmed: "0.##" writes 1.5
        // as "1.50".
        for (char c : pattern.substr(point + 1)) decimals += (c == '0' || c == '#');
    }
    auto minimumDigits =
        static_cast<std::size_t>(std::count(integerPattern.begin(), integerPattern.end(), '0'));
    bool grouped = integerPattern.find(',') != std::string_view::npos;

    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) return {};  // not a finite number of this size
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // The sign is taken off so that padding and grouping count digits only; it is put back in
    // front of the result.
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::string_view integerDigits = text.substr(0, text.find('.'));
    std::string_view fraction = text.substr(integerDigits.size());
    // A pattern with no zero before the point drops a lone zero: ".00" writes 0.5 as ".50".
    if (minimumDigits == 0 && integerDigits == "0") integerDigits = {};

    std::string digits(
        minimumDigits > integerDigits.size() ? minimumDigits - integerDigits.size() : 0, '0');
    digits += integerDigits;
    std::string result = negative ? "-" : "";
    // A separator goes before a digit when the digits left are a multiple of three: 1234567 gets
    // one at i = 1 and i = 4, giving "1.234.567".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Thousands separators, which the point replacement turns into points.
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) result += '.';
        result += digits[i];
    }
    result += fraction;
    return result;
}

std::string WithSignPosition(long value) {
    std::string text(1, ' ');
    text += std::to_string(value);
    return text;
}

double DegreesToRadians(double degrees) {
    return (kPiTwelveDigits / 180) * degrees;
}

double DmsToRadians(double degrees, double minutes, double seconds) {
    // 40 degrees 30 minutes 36 seconds add up to 40.51 degrees. The ten-digit pi makes the result
    // differ slightly from DegreesToRadians for the same angle, so the two are not
    // interchangeable.
    return ((minutes / 60 + degrees) + seconds / 3600) * (kPiTenDigits / 180);
}

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value);
}

double PackedDmsToRadians(double packed) {
    constexpr double kFullTurn = 360;
    bool negative = packed < 0;
    double v = std::fabs(packed);
    // Whole turns are removed: 725.3 becomes 5.3, while exactly 360 is kept.
    if (v > kFullTurn) v -= std::floor(v / kFullTurn) * kFullTurn;
    // Rounding comes before the split, since a product just below a whole number would lose a
    // second to floor. 40.3036 becomes 403036, which splits into 40, 30 and 36.
    double t = RoundHalfEven(v * 10000);
    double degrees = std::floor(t / 10000);
    double minutes = std::fmod(std::floor(t / 100), 100);
    double seconds = std::fmod(t, 100);
    double radians = DmsToRadians(degrees, minutes, seconds);
    return negative ? -radians : radians;
}

bool ShowProgressPercent(UserInterface& ui, long percent) {
    constexpr float kTwipsPerPercent = 75.75f;
    ui.SetProgress(static_cast<float>(percent) * kTwipsPerPercent, std::to_string(percent) + " %");
    // Events are handled before the stop request is read, so a stop asked for during them takes
    // effect in this call.
    ui.ProcessPendingEvents();
    return !ui.StopRequested();
}

bool ShowReadProgress(UserInterface& ui, std::uint64_t position, std::uint64_t totalBytes) {
    return ShowReadProgress(ui, position, totalBytes, 0, 100);
}

bool ShowReadProgress(UserInterface& ui, std::uint64_t position, std::uint64_t totalBytes,
                      long firstPercent, long lastPercent) {
    // An empty file would divide by zero, so the bar is left as it is and only the stop request is
    // answered.
    if (totalBytes == 0) return !ui.StopRequested();
    // Byte 500 of 1000 in a stage from 50 to 100 gives 25 + 50 = 75 percent.
    double percent = std::floor(static_cast<double>(position) / static_cast<double>(totalBytes) *
                                static_cast<double>(lastPercent - firstPercent)) +
                     static_cast<double>(firstPercent);
    // A percentage far beyond 100 cannot come from a file read; it is capped
    // only to stay a number.
    return ShowProgressPercent(ui, static_cast<long>(std::min(percent, 1e9)));
}

void ReportUnhandledError(UserInterface& ui, long errorNumber, const std::string& source,
                          const std::string& description) {
    // For kCannotCompute the source and description are left out of the message.
    std::string message = errorNumber == kCannotCompute
                              ? "Unable to compute the selected file"
                              : "Unhandler Error in " + source + "\r\n" + description;
    ui.ShowMessage(MessageStyle::Critical, "Brivane", message, MessageButtons::Ok);
}

}  // namespace brivane
