// The process-wide state of an import: the shared variables that the pages,
// readers and the pipeline read and write, and the settings held by the main
// window's controls. One instance of each lives for the whole program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogues.hpp"
#include "model_format.hpp"
#include "point_table.hpp"

namespace brivane {

using model_format::kGeographical;
using model_format::kGrid;
constexpr int kRoleCount = 10;  // roles 1 to 10; element 0 unused
constexpr int kNoColumn = -1;

struct SharedState {
    // Captured from the main window by "Read".
    std::string sInputFile;
    int iCoordinateType = 0;  // 1 geographical, 2 grid
    double dSpacingX = 0;     // radians or metres
    double dSpacingY = 0;
    bool bExcludeCode = false;
    std::string sCodeFilter;
    int iEllipsoid = 0;  // 1-based position in tEllipsoids
    std::string sInterpolation;
    std::vector<EllipsoidRecord> tEllipsoids;  // positions 1 to 26 at [0] to [25]

    // Set by the wizard pages and the readers.
    int iStartLine = 0;
    std::string sDelimiter;
    bool iConsecutiveAsOne = false;  // a bool, though named as an integer
    std::array<int, kRoleCount + 1> iRoleColumn{};
    int iSelectedColumn = 0;
    bool bReadingFile = false;
    int iRasterBand = 1;  // the band "Raster grid" reads, from 1
    // Every file the source reads: the input file, and the side files a
    // raster's format reads with it. None of them may be written over.
    std::vector<std::string> tInputFiles;
    PointTable dPoints;
};

constexpr int kHemisphereNorth = 0;
constexpr int kHemisphereSouth = 1;
constexpr int kHemisphereNone = -1;  // neither option selected: read as north

constexpr int kInstrumentVexil = 0;
constexpr int kInstrumentQuorra = 1;

constexpr int kAngularRadians = 0;
constexpr int kAngularGons = 1;
constexpr int kAngularDecimalDegrees = 2;
constexpr int kAngularSexagesimal = 3;

constexpr int kLinearMetres = 0;
constexpr int kLinearInternationalFeet = 1;
constexpr int kLinearUsFeet = 2;

// The settings that stay in the main window's controls and are read when
// needed; in a build without windows, whatever drives the import sets them.
struct WindowSettings {
    int iModelSource = 0;         // the model-source list position, from 0 (source_table.hpp)
    int iInterpolationIndex = 0;  // 0 "4 Points", 1 "9 Points", 2 "16 Points"
    int iInstrumentType = kInstrumentQuorra;
    int iLocalSide = 0;  // 1 ticked
    int iHemisphere = kHemisphereNorth;
    int iLinearUnits = kLinearMetres;
    int iAngularUnits = kAngularRadians;
};

}  // namespace brivane
