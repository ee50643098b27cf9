// Large memory blocks in large pages: a table of a gigabyte filled in 4 KiB
// pages costs a quarter of a million page faults.
#pragma once

#include <cstddef>

namespace platform {

// The alignment that lets a block be mapped in large pages (2 MiB on x86-64).
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Asks the system to back the block at `start` (aligned to kLargePageBytes)
// with large pages where it can; a hint only, without effect where the
// system has no such thing.
void AdviseLargePages(void* start, std::size_t bytes);

}  // namespace platform
