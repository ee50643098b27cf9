// Paths as the programs compose them: with the system's separator, and the
// folder of the program file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Joins a folder and a file name with the platform's separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// Position of the last path separator in `path`, or npos.
std::string_view::size_type LastSeparator(std::string_view path);

// The folder that holds the running program file. Falls back to the folder part
// of `strFileApp` when the system cannot tell, and to "." when that has none.
std::string ProgramFolder(std::string_view strFileApp);

}  // namespace platform
