// Putting the points of dPoints into grid order (rows of increasing Y, each
// of increasing X), and the grid's row and column counts and regularity.
#pragma once

#include <cstdint>
#include <optional>

#include "point_table.hpp"

namespace brivane {

constexpr int kAscending = 1;
constexpr int kDescending = 2;

// Sorts points `first` to `last` by field `key` (0 X, 1 Y) in `direction`,
// in place, with an iterative quicksort on a fixed stack. Not stable.
void SortPoints(PointTable& points, long first, long last, int key, const int& direction);

// Points 1 to n by Y, then every line (neighbours whose Y differ by at most
// 0.000001) by X.
void SortGrid(PointTable& points, long n);

// The number of grid lines between the coordinates `first` and `last` at
// `spacing`: (last - first) / spacing + 1, rounded halves to even. Nothing
// when that is no 32-bit number (a spacing of 0, say).
std::optional<std::int32_t> GridCount(double first, double last, double spacing);

// n points form a regular grid when n / rows - columns is exactly 0.
bool IsRegularGrid(long n, std::int32_t rows, std::int32_t columns);

}  // namespace brivane
