// Where the running program lies and where it works. Paths are in the
// system's narrow encoding, the one its C library opens files with.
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
