#include "large_pages.hpp"

namespace platform {

// Large pages on Windows need a privilege a surveyor's account lacks; the
// block stays in ordinary pages.
void AdviseLargePages(void* /*start*/, std::size_t /*bytes*/) {}

}  // namespace platform
