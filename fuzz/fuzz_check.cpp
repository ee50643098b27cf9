/*
 * Prints the property that failed to standard error, then aborts the process.
 */
#include "fuzz_check.hpp"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property does not hold: %s\n", property);
    std::abort();
}

}  // namespace fuzz
