// Where the running program lies and where it works. Paths are UTF-8 (on
// Windows converted from the system's own UTF-16), as every path the
// platform functions take.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The folder that holds the running program file; nothing when the system
// cannot tell.
std::optional<std::string> RunningProgramFolder();

// The process's current working folder; nothing when the system cannot tell
// (on Linux, for instance, when that folder has been removed).
std::optional<std::string> CurrentFolder();

}  // namespace platform
