// The four interpolation methods. They share one calling form: the loaded
// grid and the point. Each returns the separation at the point, or 32767 when
// a node it needs has no value.
//
// The grid's cell for a point is the one whose lower-left node is the nearest
// at or below it; a point up to the inside tolerance below a minimum uses the
// first cell. Stencil nodes beyond the grid's edge take the value and position
// of the nearest edge node.
#pragma once

#include "grid_addressing.hpp"

namespace undix {

using InterpolationMethod = double (*)(const NodeGrid& grid, GridPoint input);

// 4 points, bilinear.
double InterpolateBilinear(const NodeGrid& grid, GridPoint input);

// 9 points, the biquadratic surface through the 3 x 3 nodes centred on the
// cell's lower-left node.
double InterpolateBiquadratic(const NodeGrid& grid, GridPoint input);

// 16 points, bicubic convolution with the Catmull-Rom kernel (a = -0.5).
double InterpolateBicubic(const NodeGrid& grid, GridPoint input);

// 4 points, each weighted by the reciprocal of its squared distance.
double InterpolateInverseDistance(const NodeGrid& grid, GridPoint input);

// The method for an "[Interpolation]" value: 2 bicubic, 3 reciprocal distance,
// 4 biquadratic; 0, 1, any other number and text without one bilinear.
InterpolationMethod MethodFor(const char* cInterpolation);

}  // namespace undix
