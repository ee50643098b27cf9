// The national converter of the model source "Switzerland".
#include <cstddef>
#include <cstdint>

#include "catalogues.hpp"
#include "converter_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzConverter(brivane::kSwitzerland, data, size);
    return 0;
}
