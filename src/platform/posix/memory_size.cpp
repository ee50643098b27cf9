#include "memory_size.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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

std::optional<std::uint64_t> SystemAvailableBytes() {
    if (std::optional<std::uint64_t> bytes = KernelAvailableBytes()) return bytes;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The limit of this process's writable memory (RLIMIT_DATA), when it has one.
std::optional<std::uint64_t> DataLimitBytes() {
    rlimit limit{};
    if (getrlimit(RLIMIT_DATA, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryBytes() {
    std::optional<std::uint64_t> system = SystemAvailableBytes();
    std::optional<std::uint64_t> limit = DataLimitBytes();
    if (system && limit) return std::min(*system, *limit);
    return system ? system : limit;
}

}  // namespace platform
