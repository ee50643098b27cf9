// Texts from files and command lines made safe to show: no byte of them may
// move a terminal's cursor, set its title or clear its screen, and a JSON
// reader gets valid UTF-8 whatever the bytes were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace udm {

// How a text's bytes are to be read: as UTF-8 (paths and what the user
// typed), or as Latin-1 (the texts inside model files, written in the
// Windows code page).
enum class TextBytes { Utf8, Latin1 };

// The length of the valid UTF-8 sequence of one character at the start of
// `text` (1 to 4), or 0 when the bytes there are none.
std::size_t Utf8CharacterLength(std::string_view text);

// The text for a terminal, in UTF-8: control characters (C0, DEL and C1) and
// bytes that are not UTF-8 where UTF-8 is expected are written as \xHH.
std::string TerminalText(std::string_view text, TextBytes bytes);

}  // namespace udm
