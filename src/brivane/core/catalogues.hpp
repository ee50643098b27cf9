// The fixed lists of the main window: the 26 reference ellipsoids, the nine
// model sources with the settings each national source fixes, and the
// interpolation choices.
#pragma once

#include <array>
#include <optional>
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

constexpr int kModelSourceCount = 9;
constexpr int kUseImportWizard = 0;
constexpr int kNetherlands = 1;
constexpr int kNorway = 2;
constexpr int kSwitzerland = 3;
constexpr int kItaly = 4;
constexpr int kLaReunion = 5;
constexpr int kNorway2010 = 6;
constexpr int kCatalunyaGr = 7;
constexpr int kPoland = 8;

extern const std::array<std::string_view, kModelSourceCount> kModelSourceCaptions;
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

// A spacing row as a preset writes it: the three sexagesimal boxes, or the
// text of the plain spacing box.
struct SpacingPreset {
    bool sexagesimal;
    std::string_view degrees, minutes, seconds;  // sexagesimal rows
    std::string_view text;                       // plain boxes
};

enum class HemispherePreset { Unchanged, NorthLocked, NoneLocked };

// What choosing a national source sets on the main window. Coordinate type
// and option indices are those of the option arrays.
struct ModelSourcePreset {
    int coordinateTypeIndex;  // 0 geographical, 1 grid
    int interpolationIndex;
    std::optional<int> angularUnits;  // nothing: left as it is
    SpacingPreset upper, lower;
    bool excludeCode;
    std::string_view code;  // written only when excludeCode
    HemispherePreset hemisphere;
};

// The preset of a national source (positions 1 to 8).
const ModelSourcePreset& PresetFor(int modelSource);

}  // namespace brivane
