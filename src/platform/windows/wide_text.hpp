// Windows names files in UTF-16; the programs hold paths as UTF-8, so that a
// name outside the ANSI code page (a folder named in Greek on a Western
// system) reaches the system whole. Only the platform layer converts.
#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

// `path` for the wide-character calls: read as UTF-8, or, when its bytes are
// not valid UTF-8, in the ANSI code page, as names written by older programs
// into Undix.INI are.
std::wstring WidePath(std::string_view path);

// UTF-16 from the system as UTF-8.
std::string Utf8(std::wstring_view text);

}  // namespace platform::windows
