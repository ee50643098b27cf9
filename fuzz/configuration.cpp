// The calculator's configuration reader on any file.
#include "configuration.hpp"

#include <cstddef>
#include <cstdint>

#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "interpolation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    undix::Configuration configuration;
    // The input file was written just before, so a nonzero code means the reader refused its
    // content.
    fuzz::Require(undix::ReadIniFile(fuzz::WriteInputFile(data, size), configuration) == 0,
                  "an existing configuration file is read");
    // cInterpolation may hold any text the input supplied, so MethodFor needs an answer for
    // unknown names too.
    fuzz::Require(undix::MethodFor(configuration.cInterpolation.c_str()) != nullptr,
                  "every value chooses a method");
    return 0;
}
