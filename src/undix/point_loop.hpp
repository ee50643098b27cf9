// The point loop: INPUT.USR pairs in, one separation per pair out.
#pragma once

#include <cstdio>

#include "interpolation.hpp"
#include "model_file.hpp"

namespace undix {

// Reads every pair from `input` and writes its separation to `output`: the
// method's result for a point the model serves (point_placement.hpp), 32767
// for one outside. For a geodetic model a pair is (latitude, longitude), for a
// grid model (easting, northing). Returns 0; kInputNotPairs when the text holds something that is
// not a number, or a lone number at its end (`pointNumber` is then the point
// being read); kInputNotOpened when the input cannot be read; or
// kOutputNotCreated when the output cannot be written.
int ProcessPoints(const ModelGrid& model, InterpolationMethod method, std::FILE* input,
                  std::FILE* output, long& pointNumber);

}  // namespace undix
