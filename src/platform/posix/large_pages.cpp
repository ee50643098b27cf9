#include "large_pages.hpp"

#include <sys/mman.h>

namespace platform {

void AdviseLargePages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Linux with transparent huge pages "on request": refused advice leaves
    // the block in ordinary pages, which is fine.
    madvise(start, bytes, MADV_HUGEPAGE);
#endif
}

}  // namespace platform
