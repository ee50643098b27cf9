/*
 * Turns bytes of unknown content into printable UTF-8. TerminalText walks the text: a Latin-1 byte
 * is a character by itself, while UTF-8 goes through Utf8CharacterLength, and what is a control or
 * malformed comes out as escapes.
 */
#include "text_escape.hpp"

#include <cstdint>
#include <cstdio>

namespace udm {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    // Backslash, x, two digits and the closing NUL fill the five bytes.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

// Writes two bytes at most, so `code` must be below 0x800; the caller passes single Latin-1 bytes.
// 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Length 0 is a continuation byte (0x80 to 0xBF) in the lead's place; C0 and C1 could only
    // start overlong forms.
    if (length == 0 || lead > 0xF4 || lead == 0xC0 || lead == 0xC1) return 0;
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;
    return length;
}

std::string TerminalText(std::string_view text, TextBytes bytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (bytes == TextBytes::Latin1) {
            if (IsControl(byte)) {
                AppendEscaped(out, byte);
            } else {
                AppendUtf8(out, byte);
            }
            ++i;
            continue;
        }
        std::size_t length = Utf8CharacterLength(text.substr(i));
        // The two-byte forms of U+0080 to U+009F are the C1 controls.
        bool control = length == 1 ? IsControl(byte)
                                   : length == 2 && byte == 0xC2 &&
                                         static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // A malformed sequence loses one byte only, and reading resumes at the next: E2 41 gives
        // \xE2 and then A. A C1 control is escaped whole: C2 9B gives \xC2\x9B.
        if (length == 0 || control) {
            for (std::size_t j = 0; j < (length == 0 ? 1 : length); ++j) {
                AppendEscaped(out, static_cast<unsigned char>(text[i + j]));
            }
            i += length == 0 ? 1 : length;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace udm
