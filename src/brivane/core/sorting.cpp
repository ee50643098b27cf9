#include "sorting.hpp"

#include <cmath>
#include <utility>

#include "node_places.hpp"
#include "numbers.hpp"

namespace brivane {

namespace {

constexpr int kStackSize = 33;
using model_format::kLineTolerance;

void SwapPoints(PointTable& points, long a, long b) {
    for (int field = 0; field < kFieldsPerPoint; ++field) {
        std::swap(points.At(field, a), points.At(field, b));
    }
}

// Partitions L to R around the key of the middle point; returns the pivot's
// final place. Keys equal to the pivot stop both scans.
long Partition(PointTable& points, long left, long right, int key, bool ascending) {
    auto before = [ascending](double a, double b) { return ascending ? a < b : a > b; };
    SwapPoints(points, left, left + (right - left) / 2);
    const double pivot = points.At(key, left);
    long i = left + 1, j = right;
    for (;;) {
        while (i < j && before(points.At(key, i), pivot)) ++i;
        while (j >= i && before(pivot, points.At(key, j))) --j;
        if (i >= j) break;
        SwapPoints(points, i, j);
        ++i, --j;
    }
    SwapPoints(points, left, j);
    return j;
}

// Whether points 1 to n are in grid order already: Y never falls, and X never
// falls along a line. Sorting such a table would only exchange points that
// share X and Y, whose order is free, so it is left as it is; a reader that
// delivers its grid in order (a raster) then costs one pass.
bool IsInGridOrder(const PointTable& points, long n) {
    for (long k = 1; k < n; ++k) {
        double rise = points.At(kFieldY, k + 1) - points.At(kFieldY, k);
        if (!(rise >= 0)) return false;
        if (rise <= kLineTolerance && !(points.At(kFieldX, k + 1) >= points.At(kFieldX, k))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SortPoints(PointTable& points, long first, long last, int key, const int& direction) {
    const bool ascending = direction != kDescending;
    long lower[kStackSize], upper[kStackSize];
    int pending = 0;
    lower[pending] = first, upper[pending] = last, ++pending;
    while (pending > 0) {
        --pending;
        long left = lower[pending], right = upper[pending];
        while (left < right) {
            long j = Partition(points, left, right, key, ascending);
            // The longer part waits on the stack, so at most about log2 n
            // ranges are pending.
            if ((j - 1) - left > right - (j + 1)) {
                if (j - 1 > left) lower[pending] = left, upper[pending] = j - 1, ++pending;
                left = j + 1;
            } else {
                if (j + 1 < right) lower[pending] = j + 1, upper[pending] = right, ++pending;
                right = j - 1;
            }
        }
    }
}

void SortGrid(PointTable& points, long n) {
    if (IsInGridOrder(points, n)) return;
    SortPoints(points, 1, n, kFieldY, kAscending);
    long lineStart = 1;
    for (long k = 1; k <= n; ++k) {
        bool lineEnds =
            k == n || std::fabs(points.At(kFieldY, k + 1) - points.At(kFieldY, k)) > kLineTolerance;
        if (!lineEnds) continue;
        if (k > lineStart) SortPoints(points, lineStart, k, kFieldX, kAscending);
        lineStart = k + 1;
    }
}

std::optional<std::int32_t> GridCount(double first, double last, double spacing) {
    double count = RoundHalfEven((last - first) / spacing + 1);
    if (!(count >= INT32_MIN && count <= INT32_MAX)) return std::nullopt;
    return static_cast<std::int32_t>(count);
}

bool IsRegularGrid(long n, std::int32_t rows, std::int32_t columns) {
    return rows != 0 && static_cast<double>(n) / rows - columns == 0;
}

}  // namespace brivane
