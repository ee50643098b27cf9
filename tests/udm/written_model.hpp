// Small models written through Cardelle, with the facts known from writing
// them: what udm must tell about them and export from them.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "cardelle.h"

namespace udm_testing {

// The largest value a signed 16-bit integer can hold. A double represents it exactly, so the == in
// NoValueNodes is reliable.
constexpr double kNoValue = 32767;

// An aggregate: WrittenModels fills it with designated initialisers, which must name fields in the
// order declared here, and any field left out keeps its default.
struct WrittenModel {
    std::string label;
    bool geographical = true;
    std::int16_t unitsCode = 1;
    std::int16_t flags = 1;
    std::int32_t rows = 4, columns = 5;
    // Degrees for a geographical model (written in radians), metres for a grid model.
    double x1 = 4.0, y1 = 52.0, spacingX = 0.1, spacingY = 0.05;
    double offset = 40;
    std::string ellipsoid = "WGS 1984";
    double semiMajorAxis = 6378137.0, inverseFlattening = 298.257223563;
    // Must hold rows * columns values, since Write and Separation index it without checking its
    // length.
    std::vector<double> separations;  // rows from the south, each from the west; kNoValue: none

    // A pure scaling, so it suits spacings as well as positions: 52 degrees becomes about 0.9076
    // radians, while a grid value passes through unchanged.
    double Stored(double value) const {
        return geographical ? value * std::numbers::pi / 180 : value;
    }
    double X(std::int32_t column) const { return x1 + column * spacingX; }
    double Y(std::int32_t row) const { return y1 + row * spacingY; }
    // Node k (from 0), row by row from the south.
    double Separation(std::int32_t row, std::int32_t column) const {
        // With 5 columns, row 1 and column 2 give index 7. Neither argument is range-checked.
        return separations[static_cast<std::size_t>(row * columns + column)];
    }

    // Returns the result of the last call, the one that writes the points. The node count n is
    // shared by the loop and the three calls that take it.
    std::int32_t Write(const std::string& file) const {
        std::int32_t n = rows * columns;
        // Four doubles per node, with one spare block in front: node 0 starts at index 4, and the
        // fourth double of each block stays 0.
        std::vector<double> points(4 * (static_cast<std::size_t>(n) + 1), 0.0);
        for (std::int32_t k = 0; k < n; ++k) {
            // Undoes the row-by-row numbering: with 5 columns, k = 7 is column 2 of row 1.
            points[4 * (k + 1)] = Stored(X(k % columns));
            points[4 * (k + 1) + 1] = Stored(Y(k / columns));
            points[4 * (k + 1) + 2] = separations[static_cast<std::size_t>(k)];
        }
        WriteHeaderFileUDM(file.c_str());
        WriteBodyFileUDM(file.c_str(), flags, n);
        // The far limits use columns - 1 and rows - 1 because the nodes span one spacing fewer
        // than their number: 5 columns from 4.0 at 0.1 end at 4.4. The last argument is the
        // flattening itself, hence the reciprocal.
        WriteCoordTypeFileUDM(file.c_str(), geographical ? 1 : 2, unitsCode, Stored(x1), Stored(y1),
                              Stored(X(columns - 1)), Stored(Y(rows - 1)), Stored(spacingX),
                              Stored(spacingY), offset, rows, n, ellipsoid.c_str(), semiMajorAxis,
                              1 / inverseFlattening);
        return WritePtsFileUDM(file.c_str(), points.data(), n, offset);
    }

    // Code 1 gives a thousandth, code 2 a hundredth and every other code, such as the 4 used
    // below, whole units.
    double Unit() const { return unitsCode == 1 ? 0.001 : unitsCode == 2 ? 0.01 : 1; }
    std::int32_t NoValueNodes() const {
        std::int32_t count = 0;
        for (double separation : separations) count += separation == kNoValue;
        return count;
    }
};

// A surface that is not flat, so that a misplaced node shows.
inline std::vector<double> Surface(std::int32_t rows, std::int32_t columns, double base,
                                   double step) {
    std::vector<double> values;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            // Rows and columns weigh differently, so swapped indices show: row 1, column 2 adds 9
            // steps, but row 2, column 1 adds 8.
            values.push_back(base + step * (3 * c + 2 * r + 0.5 * r * c));
        }
    }
    return values;
}

// The four models of the tests: each units code, both coordinate kinds,
// no-value nodes, and every recorded interpolation choice.
inline std::vector<WrittenModel> WrittenModels() {
    WrittenModel wgs84{.label = "GeographicalMillimetres",
                       .flags = 0x01 | 0x10 | 0x08,
                       .separations = Surface(4, 5, 40.5, 0.123)};
    // With 5 columns these are row 0, column 3 and row 2, column 2: one node on the southern edge
    // and one inside.
    wgs84.separations[3] = wgs84.separations[12] = kNoValue;

    WrittenModel hayford{.label = "GeographicalCentimetres",
                         .unitsCode = 2,
                         .flags = 0x01 | 0x20,
                         .rows = 3,
                         .columns = 6,
                         .x1 = -3.5,
                         .y1 = 40.25,
                         .spacingX = 0.25,
                         .spacingY = 1.0 / 6,
                         .offset = 50,
                         .ellipsoid = "International 1924",
                         .semiMajorAxis = 6378388.0,
                         .inverseFlattening = 297.0,
                         .separations = Surface(3, 6, 48.37, 0.71)};
    // The last of the 18 nodes, at the north-east corner.
    hayford.separations[17] = kNoValue;

    WrittenModel rd{.label = "GridCentimetres",
                    .geographical = false,
                    .unitsCode = 2,
                    .flags = 0x02 | 0x40,
                    .rows = 3,
                    .columns = 4,
                    .x1 = 155000,
                    .y1 = 463000,
                    .spacingX = 250,
                    .spacingY = 500,
                    .offset = 0,
                    .separations = Surface(3, 4, 43.12, 0.03)};
    // The first node, at the south-west corner, where the coordinates equal x1 and y1.
    rd.separations[0] = kNoValue;

    // Negative whole separations with a zero offset. No node lacks a value, so NoValueNodes gives
    // 0.
    WrittenModel whole{.label = "GridWholeMetres",
                       .geographical = false,
                       .unitsCode = 4,
                       .flags = 0x02,
                       .rows = 2,
                       .columns = 3,
                       .x1 = 0,
                       .y1 = 0,
                       .spacingX = 10,
                       .spacingY = 20,
                       .offset = 0,
                       .separations = {-12, -11, -9, -10, -8, -7}};
    return {wgs84, hayford, rd, whole};
}

}  // namespace udm_testing
