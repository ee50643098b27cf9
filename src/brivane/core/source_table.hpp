// The model sources of the main window's "Filter" list, one row each: its
// caption, the reader that turns its file into points, what choosing it sets
// and locks on the main window, and how the wizard pages treat it. Every
// place that depends on the chosen source reads this table, so a new source
// is one row and its reader.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "row_source.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// A reader of a model source: fills dPoints from `path`, and sets the offset
// and the units code; false after telling the user why it could not.
using ModelReader = bool (*)(SharedState& state, const WindowSettings& settings, UserInterface& ui,
                             const std::string& path, double& offset, int& unitsCode);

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

// The main-window controls a source fixes once chosen.
enum class ControlLocks {
    None,         // every control is the user's
    AllButLists,  // the ellipsoid and interpolation lists stay free
    All
};

// What the third wizard page shows of the file before the conversion.
enum class PreviewKind {
    SplitColumns,  // the lines split into columns, whose roles the user assigns
    FileLines,     // the file's first lines as they are
    None,          // "No preview available for this file." (binary files)
    Description    // a few lines of what the source's `describe` says of the file
};

// Lines that tell what a file holds (its format, size, extent...), for the
// third page; `band` is the band a raster source reads.
using FileDescriber = std::vector<std::string> (*)(const std::string& path, int band);

struct ModelSourceDescription {
    std::string_view caption;
    // The file layout's short name (fixtures, fuzz target); empty for a
    // source of no fixed layout.
    std::string_view layout;
    ModelReader reader;
    std::optional<ModelSourcePreset> preset;  // nothing: the window is left as it is
    ControlLocks locks;
    PreviewKind preview;
    bool usesWizardPages;              // the welcome page, the splitting page and the roles
    FileDescriber describe = nullptr;  // for PreviewKind::Description
    bool readsBands = false;           // the file may hold several bands (--band)
    // The source read row by row for the writer's rows call, where the writer
    // has it; `reader` stands in for a writer without one.
    RowSourceOpener openRows = nullptr;
};

// The list positions of the nine sources every build has.
constexpr int kUseImportWizard = 0;
constexpr int kNetherlands = 1;
constexpr int kNorway = 2;
constexpr int kSwitzerland = 3;
constexpr int kItaly = 4;
constexpr int kLaReunion = 5;
constexpr int kNorway2010 = 6;
constexpr int kCatalunyaGr = 7;
constexpr int kPoland = 8;

// Every source in list order.
std::span<const ModelSourceDescription> ModelSources();

int ModelSourceCount();

// The source at list position `position`, or nullptr outside the list.
const ModelSourceDescription* ModelSourceAt(int position);

// The captions in list order.
std::vector<std::string_view> ModelSourceCaptions();

// Whether the source at `position` takes the user through the wizard pages.
bool UsesWizardPages(int position);

}  // namespace brivane
