// The national converter of the model source "Poland PL_Geoid_2011".
#include <cstddef>
#include <cstdint>

#include "catalogues.hpp"
#include "converter_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzConverter(brivane::kPoland, data, size);
    return 0;
}
