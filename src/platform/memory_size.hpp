// How much memory the system can still give this program, so that a reader
// can refuse a table that would not fit before it reserves anything.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The physical memory available to new allocations now, in bytes (memory
// the system can free at once, such as file caches, counted in), and no more
// than a limit set on the process's writable memory (RLIMIT_DATA, where the
// system has one); nothing when the system cannot tell.
std::optional<std::uint64_t> AvailableMemoryBytes();

}  // namespace platform
