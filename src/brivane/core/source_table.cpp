/*
 * Holds the constant table of model sources and answers questions about it by list position. Each
 * row joins a reader, the preset and locks for the main window and the kind of preview, with small
 * constexpr builders putting most presets together. ModelSourceAt checks a position's range, and
 * UsesWizardPages relies on it. The table lives as long as the program, so the accessors hand out
 * pointers and views into it without copying a row.
 */
#include "source_table.hpp"

#include "converters.hpp"
#include "generic_reader.hpp"
#include "raster_description.hpp"
#include "raster_rows.hpp"

namespace brivane {

namespace {

constexpr int kGeographicalIndex = 0, kGridIndex = 1;
// Positions in the interpolation list; no preset here uses position 1.
constexpr int k4Points = 0, k16Points = 2;
// In the table, sexagesimal units go with Dms spacings and decimal degrees with Plain ones. A new
// row has to keep the pair together, because WriteSpacing fills only the boxes of the kind it is
// given.
constexpr int kDecimalDegreesIndex = 2, kSexagesimalIndex = 3;

// The parts stay text, as the boxes take them. Dms("0", "1", "30") is 90 seconds, or 90 / 3600 =
// 0.025 degrees; Dms("0", "1", "12") is 72 / 3600 = 0.02 degrees. The views own nothing, so pass
// literals.
constexpr SpacingPreset Dms(std::string_view d, std::string_view m, std::string_view s) {
    return {.sexagesimal = true, .degrees = d, .minutes = m, .seconds = s, .text = {}};
}
// The text carries no unit: "1000" in the Switzerland row goes with the metres ApplyPreset
// chooses, "0.01" in the Poland row with decimal degrees.
constexpr SpacingPreset Plain(std::string_view text) {
    return {.sexagesimal = false, .degrees = {}, .minutes = {}, .seconds = {}, .text = text};
}

// A preset of geographical co-ordinates; `excludedCode` empty when the file
// marks no points to leave without a value.
constexpr ModelSourcePreset Geographical(int interpolation, int angularUnits, SpacingPreset upper,
                                         SpacingPreset lower, std::string_view excludedCode,
                                         HemispherePreset hemisphere) {
    // Whether excludedCode is empty decides the flag: "99.999" gives excludeCode true and reaches
    // the filter box, while "" gives false, which unticks the check and leaves the box's text
    // alone. The coordinate type is fixed here, so a grid source such as Switzerland spells out
    // its ModelSourcePreset instead.
    return {.coordinateTypeIndex = kGeographicalIndex,
            .interpolationIndex = interpolation,
            .angularUnits = angularUnits,
            .upper = upper,
            .lower = lower,
            .excludeCode = !excludedCode.empty(),
            .code = excludedCode,
            .hemisphere = hemisphere};
}

// In list order; a source whose reader depends on a build option comes last.
const ModelSourceDescription kSources[] = {
    {.caption = "Use Import Wizard",
     .layout = "",
     .reader = ReadGenericTextFile,
     .preset = std::nullopt,
     .locks = ControlLocks::None,
     .preview = PreviewKind::SplitColumns,
     .usesWizardPages = true},
    {.caption = "Netherlands",
     .layout = "netherlands",
     .reader = ConvertFileNetherlands,
     .preset = Geographical(k16Points, kSexagesimalIndex, Dms("0", "5", "0"), Dms("0", "3", "0"),
                            "99.999", HemispherePreset::Unchanged),
     .locks = ControlLocks::All,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
    {.caption = "Norway",
     .layout = "norway",
     .reader = ConvertFileNorway,
     .preset = Geographical(k4Points, kSexagesimalIndex, Dms("0", "1", "30"), Dms("0", "3", "0"),
                            "99.999", HemispherePreset::Unchanged),
     .locks = ControlLocks::All,
     .preview = PreviewKind::None,
     .usesWizardPages = false},
    {.caption = "Switzerland",
     .layout = "switzerland",
     .reader = ConvertFileSwitzerland,
     .preset = ModelSourcePreset{.coordinateTypeIndex = kGridIndex,
                                 .interpolationIndex = k4Points,
                                 .angularUnits = std::nullopt,
                                 .upper = Plain("1000"),
                                 .lower = Plain("1000"),
                                 .excludeCode = false,
                                 .code = {},
                                 .hemisphere = HemispherePreset::NorthLocked},
     .locks = ControlLocks::All,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
    {.caption = "Italy",
     .layout = "italy",
     .reader = Convert_File_Italy,
     .preset = Geographical(k4Points, kSexagesimalIndex, Dms("0", "2", "0"), Dms("0", "2", "0"), "",
                            HemispherePreset::NorthLocked),
     .locks = ControlLocks::All,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
    {.caption = "La Reunion",
     .layout = "la_reunion",
     .reader = ConvertFileLaReunion,
     .preset = Geographical(k4Points, kSexagesimalIndex, Dms("0", "0", "0"), Dms("0", "0", "0"),
                            "9999.000", HemispherePreset::NoneLocked),
     .locks = ControlLocks::All,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
    {.caption = "Norway 2010_NN2000",
     .layout = "norway",
     .reader = ConvertFileNorway,
     .preset = Geographical(k4Points, kSexagesimalIndex, Dms("0", "1", "12"), Dms("0", "2", "24"),
                            "99.999", HemispherePreset::Unchanged),
     .locks = ControlLocks::All,
     .preview = PreviewKind::None,
     .usesWizardPages = false},
    {.caption = "Catalunya GR file",
     .layout = "gr",
     .reader = ConvertFileGR,
     .preset = Geographical(k4Points, kDecimalDegreesIndex, Plain("1"), Plain("1"), "",
                            HemispherePreset::NorthLocked),
     .locks = ControlLocks::All,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
    {.caption = "Poland PL_Geoid_2011",
     .layout = "poland",
     .reader = ConvertFilePoland,
     .preset = Geographical(k4Points, kDecimalDegreesIndex, Plain("0.01"), Plain("0.01"), "",
                            HemispherePreset::NorthLocked),
     .locks = ControlLocks::AllButLists,
     .preview = PreviewKind::FileLines,
     .usesWizardPages = false},
#if GEOID_WITH_GDAL
    // Coordinate type, units and spacings come from the file; the ellipsoid
    // too when its CRS names one of the list, else the one chosen stays.
    {.caption = "Raster grid",
     .layout = "raster",
     .reader = ConvertFileRaster,
     .preset = Geographical(k4Points, kDecimalDegreesIndex, Plain("0"), Plain("0"), "",
                            HemispherePreset::NorthLocked),
     .locks = ControlLocks::AllButLists,
     .preview = PreviewKind::Description,
     .usesWizardPages = false,
     .describe = DescribeRasterFile,
     .readsBands = true,
     .openRows = OpenRasterRows},
#endif
};

}  // namespace

std::span<const ModelSourceDescription> ModelSources() {
    return kSources;
}

// Nine in a build without the raster row, ten with it. The row order has to match the header's
// position constants, kUseImportWizard = 0 to kPoland = 8, so a new row goes after those nine.
int ModelSourceCount() {
    return static_cast<int>(std::size(kSources));
}

// Position -1 gives nullptr, and so does a position equal to the count: 9 is the raster row where
// that is built in and outside the list elsewhere. Test the result before use.
const ModelSourceDescription* ModelSourceAt(int position) {
    if (position < 0 || position >= ModelSourceCount()) return nullptr;
    return &kSources[position];
}

// Index i holds the caption of ModelSourceAt(i), so a selection in a list filled from this vector
// is itself a position.
std::vector<std::string_view> ModelSourceCaptions() {
    std::vector<std::string_view> captions;
    for (const ModelSourceDescription& source : kSources) captions.push_back(source.caption);
    return captions;
}

// A position outside the list answers false, as does every row but the first.
bool UsesWizardPages(int position) {
    const ModelSourceDescription* source = ModelSourceAt(position);
    return source != nullptr && source->usesWizardPages;
}

}  // namespace brivane
