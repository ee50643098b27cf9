#include "mapped_range_guard.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace platform::posix {

namespace {

// A program maps a model or two at a time; further mappings go without.
constexpr int kRanges = 16;

struct Range {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> start{0};  // 0 while not guarded
    std::atomic<std::size_t> length{0};
    std::atomic<bool> lost{false};
};

Range ranges[kRanges];
std::uintptr_t pageSize = 0;
struct sigaction previousAction;

// Runs on the faulting thread; uses only atomics and mmap.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Range& range : ranges) {
        const std::uintptr_t start = range.start.load(std::memory_order_acquire);
        if (start == 0 || address - start >= range.length.load(std::memory_order_relaxed)) continue;
        void* page = reinterpret_cast<void*>(address - address % pageSize);
        if (mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED) {
            break;
        }
        range.lost.store(true, std::memory_order_relaxed);
        return;  // the load runs again and reads the zeros
    }
    // Not a guarded page: whatever handled SIGBUS before handles it.
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    sigaction(SIGBUS, &previousAction, nullptr);  // the fault repeats under it
}

bool InstallHandler() {
    const long size = sysconf(_SC_PAGESIZE);
    if (size <= 0) return false;
    pageSize = static_cast<std::uintptr_t>(size);
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
}

}  // namespace

int GuardMappedRange(const void* start, std::size_t length) {
    static const bool installed = InstallHandler();
    if (!installed) return -1;
    for (int i = 0; i < kRanges; ++i) {
        bool free = false;
        if (!ranges[i].taken.compare_exchange_strong(free, true)) continue;
        ranges[i].lost.store(false);
        ranges[i].length.store(length);
        ranges[i].start.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
        return i;
    }
    return -1;
}

void ReleaseMappedRange(int range) {
    if (range < 0) return;
    ranges[range].start.store(0, std::memory_order_release);
    ranges[range].taken.store(false);
}

bool MappedRangeLost(int range) {
    return range >= 0 && ranges[range].lost.load();
}

}  // namespace platform::posix
