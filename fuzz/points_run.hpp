// The calculator's point loop run in memory, as Undix runs it on INPUT.USR.
#pragma once

#include <cstddef>
#include <string_view>

#include "interpolation.hpp"
#include "model_file.hpp"

namespace fuzz {

// One of the calculator's four methods for an input of `size` bytes, so that
// each input runs the point loop once and the inputs together run every method.
undix::InterpolationMethod MethodForSize(std::size_t size);

// Runs `input` (the text of INPUT.USR) through the point loop with `model`
// and `method`; returns the loop's code, after checking that a run that
// succeeds wrote one line per pair and one that stops at text that is not a
// pair names a point.
int RunPoints(const undix::ModelGrid& model, undix::InterpolationMethod method,
              std::string_view input);

}  // namespace fuzz
