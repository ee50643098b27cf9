// The four interpolation methods. They share one calling form: the model's
// row count, nodes per row, column and row spacing, basevalue, divisor
// (1000, 100 or 1), extent, the point, and the values row by row. Each returns
// the separation at the point, or 32767 when a node it needs has no value.
//
// The grid's cell for a point is the one whose lower-left node is the nearest
// at or below it; a point up to the inside tolerance below a minimum uses the
// first cell. Stencil nodes beyond the grid's edge take the value and position
// of the nearest edge node.
#pragma once

#include <cstdint>

#include "model_file.hpp"
#include "node_values.hpp"

namespace undix {

// A point to interpolate: row coordinate (northing or latitude), column
// coordinate (easting or longitude).
struct GridPoint {
    double row, column;
};

using InterpolationMethod = double (*)(std::uint32_t rows, std::uint32_t columns,
                                       double columnSpacing, double rowSpacing, float basevalue,
                                       std::int32_t divisor, Limits limite, GridPoint input,
                                       NodeValues values);

// 4 points, bilinear.
double InterpolateBilinear(std::uint32_t rows, std::uint32_t columns, double columnSpacing,
                           double rowSpacing, float basevalue, std::int32_t divisor, Limits limite,
                           GridPoint input, NodeValues values);

// 9 points, the biquadratic surface through the 3 x 3 nodes centred on the
// cell's lower-left node.
double InterpolateBiquadratic(std::uint32_t rows, std::uint32_t columns, double columnSpacing,
                              double rowSpacing, float basevalue, std::int32_t divisor,
                              Limits limite, GridPoint input, NodeValues values);

// 16 points, bicubic convolution with the Catmull-Rom kernel (a = -0.5).
double InterpolateBicubic(std::uint32_t rows, std::uint32_t columns, double columnSpacing,
                          double rowSpacing, float basevalue, std::int32_t divisor, Limits limite,
                          GridPoint input, NodeValues values);

// 4 points, each weighted by the reciprocal of its squared distance.
double InterpolateInverseDistance(std::uint32_t rows, std::uint32_t columns, double columnSpacing,
                                  double rowSpacing, float basevalue, std::int32_t divisor,
                                  Limits limite, GridPoint input, NodeValues values);

// The method for an "[Interpolation]" value: 2 bicubic, 3 reciprocal distance,
// 4 biquadratic; 0, 1, any other number and text without one bilinear.
InterpolationMethod MethodFor(const char* cInterpolation);

}  // namespace undix
