/*
 * Rewrites text for display, turning each control byte into a visible escape.
 */
#include "visible_text.hpp"

#include <cstdio>

namespace brivane {

bool IsControlCharacter(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::string VisibleText(std::string_view text) {
    std::string shown;
    // Unsigned, since bytes from 0x80 up could be negative as char and pass for control
    // characters.
    for (unsigned char c : text) {
        if (!IsControlCharacter(c)) {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += escaped;
    }
    return shown;
}

}  // namespace brivane
