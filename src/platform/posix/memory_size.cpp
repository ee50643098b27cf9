#include "memory_size.hpp"

#include <unistd.h>

#include <fstream>
#include <string>

namespace platform {

namespace {

// "MemAvailable:" of /proc/meminfo (Linux), which counts the caches the
// kernel can drop; its figure is in KiB.
std::optional<std::uint64_t> KernelAvailableBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:") return kib * 1024;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryBytes() {
    if (std::optional<std::uint64_t> bytes = KernelAvailableBytes()) return bytes;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace platform
