/*
 * Checks the sorting of point tables and the counting of grid lines. The tests build a table from
 * a plain list of X and Y, sort it in place and read the points back as a list to compare. Table
 * columns count from 1 while the lists count from 0, and the two helpers do the conversion. The
 * separation is derived from X and Y, which shows whether a point's fields stayed together.
 */
#include "sorting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace brivane {
namespace {

struct Xy {
    double x, y;
};

// Point k of the table is points[k - 1]; column 0 is left untouched. The separation 100 * y + x
// marks the point it belongs to: {3, 30} gets 3003.
PointTable TableOf(const std::vector<Xy>& points) {
    PointTable table;
    table.ResizeDiscarding(static_cast<long>(points.size()));
    for (std::size_t k = 1; k <= points.size(); ++k) {
        table.At(kFieldX, static_cast<long>(k)) = points[k - 1].x;
        table.At(kFieldY, static_cast<long>(k)) = points[k - 1].y;
        table.At(kFieldSeparation, static_cast<long>(k)) = 100 * points[k - 1].y + points[k - 1].x;
    }
    return table;
}

std::vector<Xy> Points(const PointTable& table) {
    std::vector<Xy> points;
    for (long k = 1; k <= table.UpperBound(); ++k) {
        points.push_back({table.At(kFieldX, k), table.At(kFieldY, k)});
    }
    return points;
}

TEST(SortPoints, SortsAnyRangeInEitherDirection) {
    std::mt19937 random(3);
    for (int size : {1, 2, 3, 10, 1000}) {
        // The divisor sets how many different X values are drawn. For 1000 points, 1 allows 1001
        // values and 7 allows only 143 (0 to 142), so many points must share an X.
        for (int duplicates : {1, 7}) {
            std::vector<Xy> points;
            for (int i = 0; i < size; ++i)
                points.push_back({double(random() % (size / duplicates + 1)), 0});
            PointTable table = TableOf(points);
            int ascending = kAscending, descending = kDescending;
            SortPoints(table, 1, size, kFieldX, ascending);
            std::vector<double> xs;
            for (const Xy& p : Points(table)) xs.push_back(p.x);
            EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << size;
            std::vector<double> expected;
            for (const Xy& p : points) expected.push_back(p.x);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(xs, expected) << "no point lost or doubled";
            // The table is still in ascending order here, so the descending sort starts from
            // exactly reversed input.
            SortPoints(table, 1, size, kFieldX, descending);
            xs.clear();
            for (const Xy& p : Points(table)) xs.push_back(p.x);
            EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend())) << size;
        }
    }
}

TEST(SortPoints, MovesWholePointsAndLeavesColumnZero) {
    PointTable table = TableOf({{3, 30}, {1, 10}, {2, 20}});
    // Marks the first point, the one with X = 3. As the largest X it must end in column 3, with
    // its Y of 30, its separation of 3003 and this mark.
    table.At(kFieldExclusion, 1) = -1;
    int ascending = kAscending;
    SortPoints(table, 1, 3, kFieldX, ascending);
    EXPECT_EQ(table.At(kFieldY, 3), 30);
    EXPECT_EQ(table.At(kFieldSeparation, 3), 3003);
    EXPECT_EQ(table.At(kFieldExclusion, 3), -1);
    for (int f = 0; f < kFieldsPerPoint; ++f) EXPECT_EQ(table.At(f, 0), 0.0);
}

// The Y values run from 199999 down to 0. Reversed input is a classic bad case for a quicksort
// that takes its pivot from an end: the depth grows with n, and the time with its square.
TEST(SortPoints, SortsALongReversedRange) {
    PointTable table;
    const long n = 200000;
    table.ResizeDiscarding(n);
    for (long k = 1; k <= n; ++k) table.At(kFieldY, k) = static_cast<double>(n - k);
    int ascending = kAscending;
    SortPoints(table, 1, n, kFieldY, ascending);
    // ASSERT stops at the first pair out of order; EXPECT could print nearly 200000 failures.
    for (long k = 1; k < n; ++k) ASSERT_LE(table.At(kFieldY, k), table.At(kFieldY, k + 1));
}

TEST(SortGrid, OrdersRowsByYThenPointsByX) {
    // A 3 x 4 grid read south to north and east to west, then shuffled.
    std::vector<Xy> points;
    for (int r = 0; r < 3; ++r) {
        for (int c = 3; c >= 0; --c) points.push_back({double(c), 10.0 + r});
    }
    std::shuffle(points.begin(), points.end(), std::mt19937(9));
    PointTable table = TableOf(points);
    SortGrid(table, 12);
    std::vector<Xy> sorted = Points(table);
    for (int k = 0; k < 12; ++k) {
        // Four points to a row: k = 7 is row 1, column 3, hence Y = 11 and X = 3. The result does
        // not depend on how the points were shuffled.
        EXPECT_EQ(sorted[k].y, 10 + k / 4) << k;
        EXPECT_EQ(sorted[k].x, k % 4) << k;
    }
}

// The Y values differ by at most 5e-7. Sorted strictly by Y, the X values would come out as 1, 0,
// 2; taken as one line, they come out as 0, 1, 2.
TEST(SortGrid, NeighboursWithinTheToleranceShareALine) {
    PointTable table = TableOf({{2, 5.0000005}, {1, 5.0}, {0, 5.0000004}});
    SortGrid(table, 3);
    std::vector<Xy> sorted = Points(table);
    EXPECT_EQ(sorted[0].x, 0);
    EXPECT_EQ(sorted[1].x, 1);
    EXPECT_EQ(sorted[2].x, 2);
}

TEST(SortGrid, LeavesATableInGridOrderAsItIs) {
    // Two lines in grid order; on each, two points share X and Y and differ
    // in separation, which a sort is free to exchange.
    // (The quicksort does exchange them in this table.)
    PointTable table = TableOf({{0, 1}, {0, 1}, {1, 1}, {0, 2}, {0, 2}, {1, 2}});
    // Replaces the derived separations, which are equal for points sharing X and Y, with the
    // numbers 1 to 6, so that an exchange of two such points shows.
    for (long k = 1; k <= 6; ++k) table.At(kFieldSeparation, k) = static_cast<double>(k);
    SortGrid(table, 6);
    for (long k = 1; k <= 6; ++k) EXPECT_EQ(table.At(kFieldSeparation, k), k) << k;

    // One point out of place along a line: the table is sorted.
    table = TableOf({{0, 1}, {2, 1}, {1, 1}, {0, 2}});
    SortGrid(table, 4);
    std::vector<Xy> sorted = Points(table);
    EXPECT_EQ(sorted[1].x, 1);
    EXPECT_EQ(sorted[2].x, 2);
}

// The count is the number of steps plus one, so 0 to 2 by 1 gives 3 and a range of zero length
// gives 1. A zero spacing is refused, and so is a quotient that is finite but huge, here 1e15.
TEST(GridCount, RoundsHalvesToEvenAndRefusesWhatIsNoCount) {
    EXPECT_EQ(GridCount(0, 2, 1), 3);
    EXPECT_EQ(GridCount(10, 12.5, 1), 4);  // 3.5 -> 4
    EXPECT_EQ(GridCount(10, 11.5, 1), 2);  // 2.5 -> 2
    EXPECT_EQ(GridCount(5, 5, 0.1), 1);
    EXPECT_FALSE(GridCount(0, 1, 0));
    EXPECT_FALSE(GridCount(0, 0, 0));  // 0 / 0
    EXPECT_FALSE(GridCount(0, 1e12, 1e-3));
}

TEST(IsRegularGrid, ComparesCountsOnly) {
    EXPECT_TRUE(IsRegularGrid(12, 3, 4));
    EXPECT_FALSE(IsRegularGrid(11, 3, 4));
    EXPECT_TRUE(IsRegularGrid(1, 1, 1));
    // Zero lines in one direction make no grid, whatever the number of points.
    EXPECT_FALSE(IsRegularGrid(4, 0, 4));
}

}  // namespace
}  // namespace brivane
