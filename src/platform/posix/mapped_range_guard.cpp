#include "mapped_range_guard.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// Puts zeros in place of the range from the faulting page to its end, in one
// mapping: a file cut short has lost every page beyond its new end, and
// replacing them page by page would take one mapping of the kernel's limited
// number for each page touched. Pages before the fault stay the file's.
bool ReplaceRestOfRange(const Range& range, std::uintptr_t start, std::uintptr_t address) {
    const std::uintptr_t page = address - address % pageSize;
    const std::uintptr_t end = start + range.length.load(std::memory_order_relaxed);
    return mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
}

// Runs on the faulting thread; uses only atomics and mmap, and leaves errno
// as the interrupted code had it.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Range& range : ranges) {
        const std::uintptr_t start = range.start.load(std::memory_order_acquire);
        if (start == 0 || address - start >= range.length.load(std::memory_order_relaxed)) continue;
        if (!ReplaceRestOfRange(range, start, address)) break;
        range.lost.store(true, std::memory_order_relaxed);
        errno = savedErrno;
        return;  // the load runs again and reads the zeros
    }
    errno = savedErrno;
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
