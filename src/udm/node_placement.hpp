// Where a model's nodes lie, in the units a raster records them in: degrees
// for a geographical model (whose file holds radians), metres for a grid
// model; snapped back to the decimal values the grid was given in.
#pragma once

#include <cstdint>

#include "model_file.hpp"

namespace udm {

// The value nearest `value` that a decimal number of degrees or metres, or
// of arc-seconds, explains: a whole multiple of 10^-k or of 1/3600 x 10^-k
// (k up to 9 and 5), the coarsest one within the rounding a conversion from
// radians leaves (a billionth of the value). `value` itself when none is.
double SnapToDecimal(double value);

struct NodePlacement {
    double west, east, south, north;  // the outer nodes' longitudes or eastings, latitudes or northings
    double columnStep, rowStep;
};

// The outer nodes and the spacings, each snapped; the last column and row
// where the calculator places them: minimum + (count - 1) x spacing.
NodePlacement PlaceNodes(const undix::ModelGrid& grid);

// `step`, or the nearest doubles above it, whichever first makes
// from + direction x step x intervals reach `to` in double arithmetic, so
// that a reader that sums the steps (as PROJ does) takes the far node in;
// `step` itself when a few units in its last place do not.
double StepReaching(double from, double to, double direction, std::uint32_t intervals,
                    double step);

}  // namespace udm
