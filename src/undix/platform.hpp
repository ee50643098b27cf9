// What the calculator needs from the operating system: the working folder, the
// program's own folder and the path separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace undix {

// Joins a folder and a file name with the platform's separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// Position of the last path separator in `path`, or npos.
std::string_view::size_type LastSeparator(std::string_view path);

// The process's current working folder; empty when the system cannot tell it.
std::optional<std::string> CurrentFolder();

// The folder that holds the running program file. Falls back to the folder part
// of `strFileApp` when the system cannot tell, and to "." when that has none.
std::string ProgramFolder(std::string_view strFileApp);

}  // namespace undix
