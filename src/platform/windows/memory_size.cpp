/*
 * Asks Windows for the available physical memory; the query fails unless dwLength is set first.
 */
#include "memory_size.hpp"

#include <windows.h>

namespace platform {

std::optional<std::uint64_t> AvailableMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
    return status.ullAvailPhys;
}

}  // namespace platform
