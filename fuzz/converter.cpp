// The national converter of one file layout, named at build time
// (FUZZ_LAYOUT), read with the preset of the model source of that layout.
#include <cstddef>
#include <cstdint>

#include "converter_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int modelSource = fuzz::ModelSourceOfLayout(FUZZ_LAYOUT);
    fuzz::FuzzConverter(modelSource, data, size);
    return 0;
}
