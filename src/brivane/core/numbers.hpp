// Reading numbers out of text fields whatever decimal mark they use, writing
// them with a point, angle conversions to radians, and the two user-facing
// helpers every reader shares.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace brivane {

class UserInterface;

// Two values of pi are in use, each where the routines below say.
constexpr double kPiTenDigits = 3.141592654;
constexpr double kPiTwelveDigits = 3.14159265359;
constexpr double kTwoPiTwelveDigits = 6.28318530718;

// The leading number of `text`, with "," read as ".": blanks (space, tab,
// line feed) are skipped anywhere until the number ends; an optional sign,
// digits with at most one point, an optional exponent with E or D; "&H" and
// "&O" read hexadecimal and octal integers. Reading stops at the first
// character that cannot continue the number; text without one reads 0.
double TextToDouble(std::string_view text);

// TextToDouble's rules with "." the only decimal mark: a "," ends the number,
// so "12,5" reads 12.
double TextToDoublePointOnly(std::string_view text);

// TextToDouble of `text` after its leading letters (every character from "A"
// up, and every byte above 127), so "N40" reads 40 and "W-3" reads -3.
double NumberAfterLetters(std::string_view text);

// `value` formatted by a pattern of the "0.0000" kind (zeros before the point
// give the least number of integer digits, those after it the decimals;
// "#,##0" groups thousands), always with "." as the decimal mark.
std::string FormatWithPoint(double value, std::string_view pattern);

// TextToDouble(FormatWithPoint(value, "0.0000")), the value as its four-decimal
// text reads back, computed without the text. Inline: the binary readers turn
// a million values at a time.
inline double RoundToTenThousandths(float value) {
    constexpr double kScale = 10000;
    double v = value;
    if (!std::isfinite(v)) return 0;  // "inf" and "nan" read as no number
    // Exact: a float's 24-bit mantissa times 10000 fits a double's.
    double scaled = v * kScale;
    constexpr double kAllWhole = 0x1p52;  // every double from here on is whole
    if (std::fabs(scaled) >= kAllWhole) return scaled / kScale;
    double whole = static_cast<double>(static_cast<std::int64_t>(scaled));
    double fraction = scaled - whole;  // exact
    // An exact tie is rounded as the text is written.
    if (std::fabs(fraction) == 0.5) return TextToDouble(FormatWithPoint(v, "0.0000"));
    if (fraction > 0.5) whole += 1;
    if (fraction < -0.5) whole -= 1;
    // "-0.0000" reads as minus zero.
    if (whole == 0) return std::copysign(0.0, v);
    // Both numbers are exact, so the quotient is the double nearest to the
    // four-decimal number, as reading its text gives.
    return whole / kScale;
}

// A whole number as the windows show counts and row numbers: its digits after
// one blank, the sign position of a positive number (" 1000").
std::string WithSignPosition(long value);

// (3.14159265359 / 180) x degrees.
double DegreesToRadians(double degrees);

// Degrees, minutes and seconds simply added (a negative angle carries its
// sign on every part), in radians with pi = 3.141592654.
double DmsToRadians(double degrees, double minutes, double seconds);

// A sexagesimal angle packed as DDD.MMSS, in radians.
double PackedDmsToRadians(double packed);

// Rounds to the nearest whole number, halves to the even one.
double RoundHalfEven(double value);

// Sets the progress to `percent`: the bar to percent x 75.75 twips, the
// caption to "<percent> %"; then lets the user interface handle pending
// events. False when the user has asked the read to stop.
[[nodiscard]] bool ShowProgressPercent(UserInterface& ui, long percent);

// Shows how far a read has come: `position` is the 1-based position of the
// next byte to read, `totalBytes` the file's size. Sets the bar and its
// caption ("42 %") and lets the user interface handle pending events. False
// when the user has asked the read to stop.
[[nodiscard]] bool ShowReadProgress(UserInterface& ui, std::uint64_t position,
                                    std::uint64_t totalBytes);

// The same for a read that is one stage of a longer bar: the bar runs from
// `firstPercent` at the file's start to `lastPercent` at its end.
[[nodiscard]] bool ShowReadProgress(UserInterface& ui, std::uint64_t position,
                                    std::uint64_t totalBytes, long firstPercent, long lastPercent);

// The error number the converters raise for a file they cannot compute.
constexpr long kCannotCompute = 10001;

// Tells the user that `source` failed: "Unable to compute the selected file"
// for kCannotCompute, else "Unhandler Error in " + source + CR LF + description.
void ReportUnhandledError(UserInterface& ui, long errorNumber, const std::string& source,
                          const std::string& description);

}  // namespace brivane
