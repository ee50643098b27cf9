#include "interpolation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

namespace undix {
namespace {

// A model in memory: rows x columns nodes from the minima (0, 0 unless set) with the
// given spacings; node (r, c) holds raw(r, c) / divisor + basevalue.
struct TestGrid {
    std::uint32_t rows = 6, columns = 6;
    double rowSpacing = 1, columnSpacing = 1;
    double rowMin = 0, columnMin = 0;
    float basevalue = 10;
    std::int32_t divisor = 1000;
    std::vector<std::int16_t> values;

    TestGrid(std::function<double(int, int)> raw) { Fill(raw); }
    void Fill(const std::function<double(int, int)>& raw) {
        values.clear();
        for (std::uint32_t r = 0; r < rows; ++r) {
            for (std::uint32_t c = 0; c < columns; ++c) {
                values.push_back(static_cast<std::int16_t>(raw(r, c)));
            }
        }
    }
    std::int16_t& Raw(int r, int c) { return values[r * columns + c]; }
    double Node(int r, int c) const {
        return static_cast<double>(values[r * columns + c]) / divisor + basevalue;
    }
    // Interpolates at (row, column) given in node units.
    double At(InterpolationMethod method, double row, double column) const {
        return AtPoint(method, {rowMin + row * rowSpacing, columnMin + column * columnSpacing});
    }
    // Interpolates at a point given in the model's coordinates.
    double AtPoint(InterpolationMethod method, GridPoint point) const {
        ModelGrid model;
        model.limite = {rowMin, rowMin + (rows - 1) * rowSpacing, columnMin,
                        columnMin + (columns - 1) * columnSpacing};
        model.rowSpacing = rowSpacing;
        model.columnSpacing = columnSpacing;
        model.basevalue = basevalue;
        model.divisor = divisor;
        model.columns = columns;
        model.count = static_cast<std::uint32_t>(values.size());
        model.values = ModelValues(values);
        return method(NodeGrid(model), point);
    }
};

struct NamedMethod {
    const char* name;
    InterpolationMethod method;
};
const NamedMethod kMethods[] = {{"bilinear", InterpolateBilinear},
                                {"biquadratic", InterpolateBiquadratic},
                                {"bicubic", InterpolateBicubic},
                                {"inverse_distance", InterpolateInverseDistance}};

double Uneven(int r, int c) {
    return ((r * 7 + c * 13) % 11) * 37 - 150;
}

// The reciprocal distance too, which weighs no other corner there; on a
// grid of a geographical model's size in radians.
TEST(Interpolation, EveryMethodReturnsTheNodeValueOnANode) {
    TestGrid grid(Uneven);
    grid.rowSpacing = 0.002, grid.columnSpacing = 0.003;
    grid.rowMin = 0.9, grid.columnMin = 0.07;
    for (const NamedMethod& m : kMethods) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                EXPECT_NEAR(grid.At(m.method, r, c), grid.Node(r, c), 1e-12)
                    << m.name << " at node " << r << "," << c;
            }
        }
    }
}

TEST(Interpolation, PlaneIsReproducedWhereTheStencilLiesInTheGrid) {
    TestGrid grid([](int r, int c) { return 30 * r - 50 * c; });
    grid.rowSpacing = 2, grid.columnSpacing = 0.5;
    // First cell whose whole stencil is inside, and one past the last.
    struct Reach {
        InterpolationMethod method;
        double from, to;
    };
    const Reach reaches[] = {
        {InterpolateBilinear, 0, 5}, {InterpolateBiquadratic, 1, 5}, {InterpolateBicubic, 1, 4}};
    for (auto [method, from, to] : reaches) {
        for (double r = from; r < to; r += 0.37) {
            for (double c = from; c < to; c += 0.29) {
                EXPECT_NEAR(grid.At(method, r, c), (30 * r - 50 * c) / 1000 + 10, 1e-9)
                    << r << "," << c;
            }
        }
    }
}

TEST(Interpolation, BiquadraticReproducesAQuadraticSurface) {
    auto surface = [](double r, double c) { return r * r - 2 * c * c + 3 * r * c + c; };
    TestGrid grid([&](int r, int c) { return surface(r, c); });
    for (double r = 1; r < 5; r += 0.31) {
        for (double c = 1; c < 5; c += 0.23) {
            EXPECT_NEAR(grid.At(InterpolateBiquadratic, r, c), surface(r, c) / 1000 + 10, 1e-9);
        }
    }
}

// A polynomial in the row r and the column c (in node units):
// the sum of a[i][j] r^i c^j.
struct Polynomial {
    double a[3][3];
    double operator()(double r, double c) const {
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) sum += a[i][j] * std::pow(r, i) * std::pow(c, j);
        }
        return sum;
    }
};

// What each method must reproduce exactly wherever its stencil lies in the
// grid, each surface computed here from its formula: bilinear every
// a + b c + d r + e r c; the 9-point biquadratic and the 16-point bicubic
// (whose Catmull-Rom kernel reproduces polynomials up to the second degree
// along each axis, not cubics) every surface of degree 2 in each direction,
// cross terms c r, c^2 r, c r^2 and c^2 r^2 included; the reciprocal distance
// a constant. Spacings, minima and the base value other than 1, 0 and 0, so
// that a slip in the scaling or the addressing shows.
TEST(Interpolation, EveryMethodReproducesTheSurfacesOfItsFormula) {
    const Polynomial bilinear[] = {
        {{{40, 0, 0}, {0, 0, 0}, {0, 0, 0}}},    // a constant
        {{{-30, 70, 0}, {0, 0, 0}, {0, 0, 0}}},  // along the columns
        {{{12, 0, 0}, {-55, 0, 0}, {0, 0, 0}}},  // along the rows
        {{{5, 21, 0}, {-13, 9, 0}, {0, 0, 0}}},  // with the cross term
    };
    const Polynomial biquadratic[] = {
        {{{7, -11, 3}, {0, 0, 0}, {0, 0, 0}}},    // c^2
        {{{-4, 0, 0}, {9, 0, 0}, {-5, 0, 0}}},    // r^2
        {{{0, 0, 0}, {0, 6, 0}, {0, 0, 0}}},      // c r
        {{{0, 0, 0}, {0, 0, 4}, {0, 0, 0}}},      // c^2 r
        {{{0, 0, 0}, {0, 0, 0}, {0, -3, 0}}},     // c r^2
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}},      // c^2 r^2
        {{{17, -8, 2}, {6, 3, -1}, {-2, 1, 1}}},  // all at once
    };
    const Polynomial constant[] = {{{{-87, 0, 0}, {0, 0, 0}, {0, 0, 0}}}};
    struct Case {
        const char* name;
        InterpolationMethod method;
        std::span<const Polynomial> surfaces;
        double from, to;  // cells whose whole stencil lies in the grid
    };
    const Case cases[] = {
        {"bilinear", InterpolateBilinear, bilinear, 0, 5},
        {"biquadratic", InterpolateBiquadratic, biquadratic, 1, 5},
        {"bicubic", InterpolateBicubic, biquadratic, 1, 4},
        {"inverse_distance", InterpolateInverseDistance, constant, 0, 5},
    };
    for (const Case& m : cases) {
        for (std::size_t s = 0; s < m.surfaces.size(); ++s) {
            const Polynomial& f = m.surfaces[s];
            TestGrid grid([&](int r, int c) { return f(r, c); });
            grid.rowSpacing = 0.25, grid.columnSpacing = 3;
            grid.rowMin = -2, grid.columnMin = 100;
            grid.basevalue = 43.5f, grid.divisor = 100;
            for (double r = m.from; r < m.to; r += 0.29) {
                for (double c = m.from; c < m.to; c += 0.23) {
                    EXPECT_NEAR(grid.At(m.method, r, c), f(r, c) / 100 + 43.5, 1e-9)
                        << m.name << " surface " << s << " at row " << r << ", column " << c;
                }
            }
        }
    }
}

TEST(Interpolation, BilinearWeighsTheFourCorners) {
    TestGrid grid([](int, int) { return 0; });
    grid.basevalue = 50;
    grid.Raw(2, 2) = 100, grid.Raw(2, 3) = 200, grid.Raw(3, 2) = 300, grid.Raw(3, 3) = 400;
    // t = 0.5 along the columns, u = 0.25 along the rows
    EXPECT_NEAR(grid.At(InterpolateBilinear, 2.25, 2.5), 50.2, 1e-12);
    EXPECT_NEAR(grid.At(InterpolateBilinear, 2.5, 2.5), 50.25, 1e-12);
}

TEST(Interpolation, ReciprocalDistanceAveragesASquareCellAndFavoursTheNearCorner) {
    TestGrid grid([](int, int) { return 0; });
    grid.Raw(2, 2) = 100, grid.Raw(2, 3) = 200, grid.Raw(3, 2) = 300, grid.Raw(3, 3) = 400;
    EXPECT_NEAR(grid.At(InterpolateInverseDistance, 2.5, 2.5), 10.25, 1e-12);
    double bilinear = grid.At(InterpolateBilinear, 2.1, 2.1);
    double reciprocal = grid.At(InterpolateInverseDistance, 2.1, 2.1);
    EXPECT_LT(reciprocal - grid.Node(2, 2), bilinear - grid.Node(2, 2));
    // Within 0.00001 of a corner on both axes the corner itself.
    EXPECT_EQ(grid.At(InterpolateInverseDistance, 3.000005, 2.999995), grid.Node(3, 3));
}

TEST(Interpolation, BicubicKeepsAConstant) {
    TestGrid grid([](int, int) { return 1234; });
    for (double r = 0; r <= 5; r += 0.41) {
        for (double c = 0; c <= 5; c += 0.37) {
            EXPECT_NEAR(grid.At(InterpolateBicubic, r, c), 11.234, 1e-12);
        }
    }
}

TEST(Interpolation, NoValueAnywhereInTheStencilGivesNoValue) {
    // Node offsets (row, column) from the cell's lower-left node (2, 2) that
    // each method reads, and one it must not read.
    struct Stencil {
        InterpolationMethod method;
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    const Stencil stencils[] = {{InterpolateBilinear, 0, 1, 0, 1},
                                {InterpolateInverseDistance, 0, 1, 0, 1},
                                {InterpolateBiquadratic, -1, 1, -1, 1},
                                {InterpolateBicubic, -1, 2, -1, 2}};
    for (const Stencil& s : stencils) {
        for (int a = -2; a <= 3; ++a) {
            for (int b = -2; b <= 3; ++b) {
                TestGrid grid(Uneven);
                grid.Raw(2 + a, 2 + b) = kNoValue;
                bool inStencil =
                    a >= s.firstRow && a <= s.lastRow && b >= s.firstColumn && b <= s.lastColumn;
                double result = grid.At(s.method, 2.3, 2.6);
                if (inStencil) {
                    EXPECT_EQ(result, kNoValue) << a << "," << b;
                } else {
                    EXPECT_NE(result, kNoValue) << a << "," << b;
                }
            }
        }
    }
}

TEST(Interpolation, EdgePointsUseTheEdgeNodesAndStayInTheGrid) {
    // The values are exactly rows x columns long: a read beyond them would be
    // caught by the address sanitizer.
    TestGrid grid([](int r, int c) { return 100 * c + 10 * r; });
    for (const NamedMethod& m : kMethods) {
        EXPECT_NEAR(grid.At(m.method, 5, 5), grid.Node(5, 5), 1e-12) << m.name;
        EXPECT_NEAR(grid.At(m.method, 5.00005, 5.00005), grid.Node(5, 5), 1e-3) << m.name;
        EXPECT_NEAR(grid.At(m.method, -0.00005, -0.00005), grid.Node(0, 0), 1e-3) << m.name;
        // Along the last column, between rows: as if the grid went on unchanged.
        double along = grid.At(m.method, 2.5, 5);
        EXPECT_GT(along, grid.Node(2, 5)) << m.name;
        EXPECT_LT(along, grid.Node(3, 5)) << m.name;
    }
}

TEST(Interpolation, APointOnAGridLineNeedsNoValueOffTheLineWhicheverWayItRounds) {
    // Nodes without a value on both sides of column 2.
    TestGrid grid([](int r, int c) { return 100 * c + 10 * r; });
    grid.Raw(2, 1) = kNoValue;
    grid.Raw(3, 3) = kNoValue;
    const double expected = (grid.Node(2, 2) + grid.Node(3, 2)) / 2;
    const double onTheLine[] = {std::nextafter(2.0, 0.0), 2.0, std::nextafter(2.0, 3.0)};
    for (const NamedMethod& m : kMethods) {
        if (m.method == InterpolateInverseDistance) continue;  // weighs every corner
        for (double column : onTheLine) {
            EXPECT_NEAR(grid.At(m.method, 2.5, column), expected, 1e-12)
                << m.name << " at column " << column;
        }
        // Off the line by far more than its rounding: the rule of old holds.
        EXPECT_EQ(grid.At(m.method, 2.5, 2.001), kNoValue) << m.name;
    }
    // On a node the reciprocal distance takes that node alone.
    EXPECT_EQ(grid.At(InterpolateInverseDistance, 2, 2), grid.Node(2, 2));
    EXPECT_EQ(grid.At(InterpolateInverseDistance, 2.5, 2), kNoValue);
}

// A model the import writes from a degree table: the nodes' coordinates
// converted with one value of pi, the spacings with the other, so that the
// nodes lie some 1e-10 radians off the lines of the grid; points asked for
// in degrees converted with either value, or with the true pi. Beside a
// node without a value (52.05 N 4.2 E) the nodes on its row and column keep
// their own values with every method.
TEST(Interpolation, NodesOfADegreeTableBesideANodeWithoutAValueKeepTheirValues) {
    constexpr double kPiTenDigits = 3.141592654, kPiTwelveDigits = 3.14159265359;
    TestGrid grid([](int r, int c) { return 100 * c + 10 * r; });
    grid.rowMin = 52 * kPiTenDigits / 180, grid.columnMin = 4 * kPiTenDigits / 180;
    grid.rowSpacing = 0.05 * kPiTwelveDigits / 180,
    grid.columnSpacing = 0.1 * kPiTwelveDigits / 180;
    grid.Raw(1, 2) = kNoValue;
    struct Node {
        int row, column;
        double latitude, longitude;
    };
    const Node nodes[] = {{0, 2, 52.00, 4.2},
                          {2, 2, 52.10, 4.2},
                          {1, 1, 52.05, 4.1},
                          {1, 3, 52.05, 4.3},
                          {4, 2, 52.20, 4.2}};
    for (double pi : {kPiTenDigits, kPiTwelveDigits, std::numbers::pi}) {
        for (const Node& node : nodes) {
            const GridPoint point{node.latitude * pi / 180, node.longitude * pi / 180};
            for (const NamedMethod& m : kMethods) {
                EXPECT_NEAR(grid.AtPoint(m.method, point), grid.Node(node.row, node.column), 1e-6)
                    << m.name << " at " << node.latitude << " N " << node.longitude << " E, pi "
                    << pi;
            }
        }
    }
    // A point a thousandth of a spacing off the lines is no node.
    const GridPoint near{52.05 * kPiTwelveDigits / 180, 4.2001 * kPiTwelveDigits / 180};
    for (const NamedMethod& m : kMethods)
        EXPECT_EQ(grid.AtPoint(m.method, near), kNoValue) << m.name;
}

TEST(Interpolation, PointBelowTheMinimumByMoreThanASpacingUsesTheFirstCell) {
    // Spacings finer than the inside tolerance: the point lies five spacings
    // below the first column and must be served by the nodes nearest to it,
    // not by a cell mirrored five spacings into the grid.
    TestGrid grid([](int, int c) { return 100 * c; });
    grid.columnSpacing = 0.00001;
    EXPECT_LT(grid.At(InterpolateInverseDistance, 2, -5), grid.Node(2, 1));
}

TEST(MethodFor, ReadsTheNumberAsAtoiDoes) {
    const std::pair<const char*, InterpolationMethod> cases[] = {
        {"0", InterpolateBilinear},     {"1", InterpolateBilinear},
        {"2", InterpolateBicubic},      {" 3", InterpolateInverseDistance},
        {"+4", InterpolateBiquadratic}, {"4 Points", InterpolateBiquadratic},
        {"02", InterpolateBicubic},     {"5", InterpolateBilinear},
        {"-2", InterpolateBilinear},    {"", InterpolateBilinear},
        {"abc", InterpolateBilinear},   {"99999999999999999999", InterpolateBilinear},
    };
    for (auto [text, method] : cases) EXPECT_EQ(MethodFor(text), method) << text;
}

}  // namespace
}  // namespace undix
