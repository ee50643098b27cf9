// Where a model's nodes lie, in the units a raster records them in: degrees
// for a geographical model (whose file holds radians), metres for a grid
// model; snapped back to the decimal values the grid was given in.
#pragma once

#include <cstdint>

#include "model_file.hpp"

namespace udm {

// The decimal value that `value`, degrees back from radians, stands for: a
// whole multiple of 10^-k degree (k up to 9) or of 10^-k arc-second (k up
// to 5), the coarsest within the rounding of the trip through radians with
// the exact pi or with pi to twelve or ten digits. `value` itself when none
// is.
double SnapToDecimal(double value);

struct NodePlacement {
    double west, east, south,
        north;  // the outer nodes' longitudes or eastings, latitudes or northings
    double columnStep, rowStep;
};

// The outer nodes and the spacings, degrees snapped; the last column and row
// where the calculator places them: minimum + (count - 1) x spacing.
NodePlacement PlaceNodes(const undix::ModelGrid& grid);

// `step`, or the nearest double above it that makes
// from + direction x step x intervals reach a few units in the last place
// beyond `to` in double arithmetic, so that a reader that sums the steps
// (as PROJ does) and turns degrees to radians its own way takes the far
// node in; `step` itself when reaching it would change the step by more
// than a trillionth.
double StepReaching(double from, double to, double direction, std::uint32_t intervals, double step);

}  // namespace udm
