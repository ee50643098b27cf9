// Where a model's nodes lie, in the units a raster records them in: degrees
// for a geographical model (whose file holds radians), metres for a grid
// model; snapped back to the decimal values the grid was given in.
#pragma once

#include "model_file.hpp"

namespace udm {

// The value nearest `value` that a decimal number of degrees or metres, or
// of arc-seconds, explains: a whole multiple of 10^-k or of 1/3600 x 10^-k
// (k up to 9 and 5), the coarsest one within the rounding a conversion from
// radians leaves (a billionth of the value). `value` itself when none is.
double SnapToDecimal(double value);

struct NodePlacement {
    double firstColumn;  // the western nodes' longitude or easting
    double lastRow;      // the northern nodes' latitude or northing
    double columnStep, rowStep;
};

// The western column and northern row of nodes and the spacings, each
// snapped, the northern row computed as the calculator places it: minimum +
// (rows - 1) x spacing.
NodePlacement PlaceNodes(const undix::ModelGrid& grid);

}  // namespace udm
