// The fixed lists of the main window: the 26 reference ellipsoids, the
// interpolation choices and the option captions (the model sources are in
// source_table.hpp).
#pragma once

#include <array>
#include <string_view>

namespace brivane {

struct EllipsoidRecord {
    std::string_view Name;
    double SemiMajorAxis;      // metres
    double InverseFlattening;  // 1/f
};

constexpr int kEllipsoidCount = 26;
constexpr int kWgs1984Position = 23;  // list position; record 24

// Records 1 to 26 at [0] to [25], in list order.
extern const std::array<EllipsoidRecord, kEllipsoidCount> kEllipsoids;

extern const std::array<std::string_view, 3> kInterpolationCaptions;
extern const std::array<std::string_view, 4> kAngularUnitCaptions;
extern const std::array<std::string_view, 3> kLinearUnitCaptions;
extern const std::array<std::string_view, 2> kCoordinateTypeCaptions;
extern const std::array<std::string_view, 2> kInstrumentCaptions;  // "Vexil", "Quorra"
extern const std::array<std::string_view, 2> kHemisphereCaptions;  // "N", "S"

// The delimiter options of the wizard's second page: the first four split by
// a fixed character, "Other" and "Columns" by the text of their box.
constexpr int kFixedDelimiterCount = 4;
constexpr int kDelimiterOther = 4;
constexpr int kDelimiterColumns = 5;
extern const std::array<std::string_view, 6> kDelimiterCaptions;
extern const std::array<std::string_view, kFixedDelimiterCount> kDelimiterCharacters;

}  // namespace brivane
