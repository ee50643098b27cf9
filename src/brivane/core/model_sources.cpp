/*
 * Holds the table of model sources and answers questions about it by position. A position is a
 * row's index in kSources: ModelSourceCaptions gives the captions in that order, and ModelSourceAt
 * and UsesWizardPages take the same index back. Reordering the rows therefore changes what a
 * position means. Each row ties a caption to its reader function and, except for the wizard's row,
 * to a preset built from the small helpers above the table.
 */
#include "model_sources.hpp"

#include "converters.hpp"
#include "generic_reader.hpp"
#include "raster_description.hpp"

namespace brivane {

namespace {

constexpr int kGeographicalIndex = 0, kGridIndex = 1;
constexpr int k4Points = 0, k16Points = 2;
constexpr int kDecimalDegreesIndex = 2, kSexagesimalIndex = 3;

// The leading true marks a spacing given as degrees, minutes and seconds; the single-text field
// stays empty.
constexpr SpacingPreset Dms(std::string_view d, std::string_view m, std::string_view s) {
    return {true, d, m, s, {}};
}
// The counterpart of Dms: the flag is false and only the last field carries the spacing, as "1000"
// does for Switzerland.
constexpr SpacingPreset Plain(std::string_view text) {
    return {false, {}, {}, {}, text};
}

// The flag before the excluded code is derived from the code itself, so the two cannot disagree: a
// row that passes "99.999" has it set. The coordinate type is fixed here, which is why the Swiss
// row, on a grid, spells out its preset in full.
constexpr ModelSourcePreset Geographical(int interpolation, int angularUnits, SpacingPreset upper,
                                         SpacingPreset lower, std::string_view excludedCode,
                                         HemispherePreset hemisphere) {
    return {kGeographicalIndex,    interpolation, angularUnits, upper, lower,
            !excludedCode.empty(), excludedCode,  hemisphere};
}

// In list order; a source whose reader depends on a build option comes last.
const ModelSourceDescription kSources[] = {
    {"Use Import Wizard", "", ReadGenericTextFile, std::nullopt, ControlLocks::None,
     PreviewKind::SplitColumns, true},
    {"Netherlands", "netherlands", ConvertFileNetherlands,
     Geographical(k16Points, kSexagesimalIndex, Dms("0", "5", "0"), Dms("0", "3", "0"), "99.999",
                  HemispherePreset::Unchanged),
     ControlLocks::All, PreviewKind::FileLines, false},
    {"Norway", "norway", ConvertFileNorway,
     Geographical(k4Points, kSexagesimalIndex, Dms("0", "1", "30"), Dms("0", "3", "0"), "99.999",
                  HemispherePreset::Unchanged),
     ControlLocks::All, PreviewKind::None, false},
    {"Switzerland", "switzerland", ConvertFileSwitzerland,
     ModelSourcePreset{kGridIndex,
                       k4Points,
                       std::nullopt,
                       Plain("1000"),
                       Plain("1000"),
                       false,
                       {},
                       HemispherePreset::NorthLocked},
     ControlLocks::All, PreviewKind::FileLines, false},
    {"Italy", "italy", Convert_File_Italy,
     Geographical(k4Points, kSexagesimalIndex, Dms("0", "2", "0"), Dms("0", "2", "0"), "",
                  HemispherePreset::NorthLocked),
     ControlLocks::All, PreviewKind::FileLines, false},
    {"La Reunion", "la_reunion", ConvertFileLaReunion,
     Geographical(k4Points, kSexagesimalIndex, Dms("0", "0", "0"), Dms("0", "0", "0"), "9999.000",
                  HemispherePreset::NoneLocked),
     ControlLocks::All, PreviewKind::FileLines, false},
    {"Norway 2010_NN2000", "norway", ConvertFileNorway,
     Geographical(k4Points, kSexagesimalIndex, Dms("0", "1", "12"), Dms("0", "2", "24"), "99.999",
                  HemispherePreset::Unchanged),
     ControlLocks::All, PreviewKind::None, false},
    {"Catalunya GR file", "gr", ConvertFileGR,
     Geographical(k4Points, kDecimalDegreesIndex, Plain("1"), Plain("1"), "",
                  HemispherePreset::NorthLocked),
     ControlLocks::All, PreviewKind::FileLines, false},
    {"Poland PL_Geoid_2011", "poland", ConvertFilePoland,
     Geographical(k4Points, kDecimalDegreesIndex, Plain("0.01"), Plain("0.01"), "",
                  HemispherePreset::NorthLocked),
     ControlLocks::AllButLists, PreviewKind::FileLines, false},
#if GEOID_WITH_GDAL
    // Coordinate type, units and spacings come from the file; the ellipsoid
    // too when its CRS names one of the list, else the one chosen stays.
    {"Raster grid", "raster", ConvertFileRaster,
     Geographical(k4Points, kDecimalDegreesIndex, Plain("0"), Plain("0"), "",
                  HemispherePreset::NorthLocked),
     ControlLocks::AllButLists, PreviewKind::Description, false, DescribeRasterFile, true},
#endif
};

}  // namespace

std::span<const ModelSourceDescription> ModelSources() {
    // The span views the static table itself, so it stays valid for the whole run and nothing is
    // copied.
    return kSources;
}

int ModelSourceCount() {
    // The count follows the build: 9 rows, or 10 when GEOID_WITH_GDAL adds the raster source.
    return static_cast<int>(std::size(kSources));
}

const ModelSourceDescription* ModelSourceAt(int position) {
    // Positions run from 0 to the count less one; others, such as -1, give null, which callers
    // must test for. The pointer refers to the static table and is not the caller's to free.
    if (position < 0 || position >= ModelSourceCount()) return nullptr;
    return &kSources[position];
}

std::vector<std::string_view> ModelSourceCaptions() {
    std::vector<std::string_view> captions;
    for (const ModelSourceDescription& source : kSources) captions.push_back(source.caption);
    return captions;
}

bool UsesWizardPages(int position) {
    // The null test must come first: a position outside the table answers false instead of being
    // dereferenced.
    const ModelSourceDescription* source = ModelSourceAt(position);
    return source != nullptr && source->usesWizardPages;
}

}  // namespace brivane
