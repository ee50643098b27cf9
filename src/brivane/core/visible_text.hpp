// Texts from a file or a name shown to the user on one line, safe on a
// terminal: a control character could end the line, move the cursor or set
// the terminal's title.
#pragma once

#include <string>
#include <string_view>

namespace brivane {

// Whether `c` is a control character (below 0x20, or 0x7F).
bool IsControlCharacter(unsigned char c);

// `text` with each control character written as \xNN (two hex digits);
// every other byte as it is.
std::string VisibleText(std::string_view text);

}  // namespace brivane
