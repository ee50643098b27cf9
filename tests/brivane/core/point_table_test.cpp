/*
 * Follows one PointTable through growing, shrinking and clearing, checking which values survive
 * each resize.
 */
#include "point_table.hpp"

#include <gtest/gtest.h>

namespace brivane {
namespace {

TEST(PointTable, KeepsFourFieldsPerPointSideBySide) {
    PointTable table;
    EXPECT_EQ(table.UpperBound(), -1);
    table.ResizeDiscarding(3);
    EXPECT_EQ(table.UpperBound(), 3);
    table.At(kFieldY, 2) = 7.5;
    // Point 2 starts at 4 * 2 = 8 and its Y follows at 9, so a point's fields are adjacent in
    // memory.
    EXPECT_EQ(table.Data()[4 * 2 + 1], 7.5);

    table.ResizeKeeping(5);
    EXPECT_EQ(table.At(kFieldY, 2), 7.5);
    EXPECT_EQ(table.At(kFieldSeparation, 5), 0.0);
    table.ResizeKeeping(1);
    EXPECT_EQ(table.UpperBound(), 1);
    table.ResizeKeeping(2);
    EXPECT_EQ(table.At(kFieldY, 2), 0.0) << "a cut column comes back empty";

    table.At(kFieldX, 1) = 3;
    table.ResizeDiscarding(1);
    EXPECT_EQ(table.At(kFieldX, 1), 0.0);
}

}  // namespace
}  // namespace brivane
