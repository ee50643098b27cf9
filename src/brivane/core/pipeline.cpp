#include "pipeline.hpp"

#include <cmath>
#include <cstdio>
#include <new>
#include <optional>

#include "cardelle.h"
#include "column_roles.hpp"
#include "config_writer.hpp"
#include "model_format.hpp"
#include "numbers.hpp"
#include "output_file.hpp"
#include "path_separators.hpp"
#include "separation_range.hpp"
#include "sorting.hpp"

namespace brivane {

namespace {

constexpr char kLanguage[] = "ENGLISH";

void Tell(UserInterface& ui, const std::string& message) {
    ui.ShowMessage(MessageStyle::Critical, "Brivane", message, MessageButtons::Ok);
}

bool IsPositiveSpacing(double spacing) {
    return std::isfinite(spacing) && spacing > 0;
}

std::string SpacingRefusal(const SharedState& state) {
    const bool alongX = !IsPositiveSpacing(state.dSpacingX);
    const std::string axis = alongX ? "X" : "Y";
    const double spacing = alongX ? state.dSpacingX : state.dSpacingY;
    return (spacing == 0
                ? "The spacing of the model points is 0 along " + axis
                : "The spacing of the model points along " + axis + " is not a positive number") +
           ": no grid can be made of them. Enter the spacing on the main window.";
}

// What the assembly needs besides the points: a point at least, spacings to
// count the grid by, an ellipsoid with a flattening.
bool CanAssemble(const SharedState& state, UserInterface& ui) {
    if (state.dPoints.UpperBound() < 1) {
        Tell(ui, "No point was read from the file " + state.sInputFile + ".");
        return false;
    }
    if (!IsPositiveSpacing(state.dSpacingX) || !IsPositiveSpacing(state.dSpacingY)) {
        Tell(ui, SpacingRefusal(state));
        return false;
    }
    if (state.iEllipsoid < 1 || state.iEllipsoid > static_cast<int>(state.tEllipsoids.size())) {
        Tell(ui, "No ellipsoid is chosen.");
        return false;
    }
    const EllipsoidRecord& ellipsoid = state.tEllipsoids[state.iEllipsoid - 1];
    if (ellipsoid.InverseFlattening == 0) {
        Tell(ui, "The ellipsoid " + std::string(ellipsoid.Name) +
                     " has an inverse flattening of 0: its flattening cannot be computed.");
        return false;
    }
    return true;
}

// The first three writer calls, which describe the model; 0, or the code of
// the first that failed. Nothing is written yet.
std::int32_t DescribeModel(const SharedState& state, const WindowSettings& settings,
                           ModelWriter& writer, const std::string& output, double offset,
                           int unitsCode, std::int32_t rows) {
    const PointTable& points = state.dPoints;
    const auto n = static_cast<std::int32_t>(points.UpperBound());
    const EllipsoidRecord& ellipsoid = state.tEllipsoids[state.iEllipsoid - 1];
    std::int32_t result = writer.WriteHeaderFileUDM(output);
    if (result == 0) {
        result = writer.WriteBodyFileUDM(output, ModelFlags(state.iCoordinateType, settings), n);
    }
    if (result != 0) return result;
    return writer.WriteCoordTypeFileUDM(output, static_cast<std::int16_t>(state.iCoordinateType),
                                        static_cast<std::int16_t>(unitsCode), points.At(kFieldX, 1),
                                        points.At(kFieldY, 1), points.At(kFieldX, n),
                                        points.At(kFieldY, n), state.dSpacingX, state.dSpacingY,
                                        offset, rows, n, std::string(ellipsoid.Name),
                                        ellipsoid.SemiMajorAxis, 1 / ellipsoid.InverseFlattening);
}

// Why the writer refuses the points, when their separations are the cause:
// scaled against the stored base as the writer scales them, the lowest or
// the highest does not fit 16 bits. Empty when they fit.
std::string SeparationsRefusal(const PointTable& points, double offset, int unitsCode) {
    SeparationRange range;
    bool anyValue = false;
    for (long k = 1; k <= points.UpperBound(); ++k) {
        double separation = points.At(kFieldSeparation, k);
        if (separation != kNoSeparation) range.Take(separation), anyValue = true;
    }
    const double scale = unitsCode == kMillimetres ? 1000 : 100;
    const double base = static_cast<float>(offset);
    auto fits = [scale, base](double separation) {
        double scaled = std::round((separation - base) * scale);
        return scaled >= -32767 && scaled <= 32766;
    };
    if (!anyValue || (fits(range.Lowest()) && fits(range.Highest()))) return {};
    return ": its separations run from " + FormatWithPoint(range.Lowest(), "0.000") + " m to " +
           FormatWithPoint(range.Highest(), "0.000") +
           " m, too far apart to be stored as 16-bit millimetres or centimetres";
}

// What a writer code other than the separations' range says to the user.
std::string WriterRefusal(std::int32_t code) {
    switch (code) {
        case CARDELLE_BAD_ARGUMENT: return ": the writer library refused the model's description";
        case CARDELLE_OUT_OF_ORDER: return ": the writer library's calls came out of order";
        case CARDELLE_OUT_OF_MEMORY: return ": there is not enough memory for it";
        default:
            return ": the file could not be written or put in place (a full disk, a file-size "
                   "limit, a folder that takes no files)";
    }
}

// A failed write: the user is told why. The writer puts a model in place only
// when it is complete, so an older file under the name stays as it was.
PipelineOutcome RefuseUnwritten(const SharedState& state, UserInterface& ui,
                                const std::string& output, double offset, int unitsCode,
                                std::int32_t code) {
    std::string reason = code == CARDELLE_VALUE_TOO_LARGE
                             ? SeparationsRefusal(state.dPoints, offset, unitsCode)
                             : std::string();
    Tell(ui, "The model file " + output + " could not be written" +
                 (reason.empty() ? WriterRefusal(code) : reason) + ".");
    return PipelineOutcome::NotWritten;
}

PipelineOutcome RefuseIrregularGrid(UserInterface& ui) {
    ui.ShowMessage(MessageStyle::Critical, "ERROR", "THE GRID IS NOT REGULAR", MessageButtons::Ok);
    ui.HidePage(Page::Form_Reader_3);
    ui.ShowPage(Page::Form_Geoid_model_file);
    return PipelineOutcome::NotRegular;
}

struct GridSize {
    std::int32_t rows, columns;
};

// The sorted points' rows and columns, when they form a regular grid that can
// serve a point (2 rows and 2 columns at least); nothing after telling the
// user, with the outcome in `refusal`.
std::optional<GridSize> CheckGrid(const SharedState& state, UserInterface& ui,
                                  PipelineOutcome& refusal) {
    refusal = PipelineOutcome::Stopped;
    const PointTable& points = state.dPoints;
    const long n = points.UpperBound();
    std::optional<std::int32_t> rows =
        GridCount(points.At(kFieldY, 1), points.At(kFieldY, n), state.dSpacingY);
    if (!rows) {
        Tell(ui, "The grid's rows cannot be counted with this spacing.");
        return std::nullopt;
    }
    std::optional<std::int32_t> columns =
        GridCount(points.At(kFieldX, 1), points.At(kFieldX, n), state.dSpacingX);
    if (!columns || !IsRegularGrid(n, *rows, *columns)) {
        refusal = RefuseIrregularGrid(ui);
        return std::nullopt;
    }
    if (*rows < 2 || *columns < 2) {
        auto count = [](std::int32_t n, const std::string& what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        Tell(ui, "The points form a grid of " + count(*rows, "row") + " and " +
                     count(*columns, "column") +
                     ": a model needs at least 2 rows and 2 columns. Nothing was written.");
        return std::nullopt;
    }
    return GridSize{*rows, *columns};
}

// After the model file is written: the results and the calculator
// configuration.
PipelineOutcome Conclude(const SharedState& state, UserInterface& ui, const std::string& output,
                         GridSize grid, const std::string& units) {
    const long n = state.dPoints.UpperBound();
    ui.ShowResults(output, n, grid.rows, grid.columns, units);
    bool configured = WriteCalculatorConfig(output, kLanguage, state.sInterpolation);
    if (!configured) {
        Tell(ui, std::string("The model file is written, but the calculator configuration ") +
                     kCalculatorConfigName + " could not be written in the working folder.");
    }
    ui.EndProgram();
    return configured ? PipelineOutcome::Done : PipelineOutcome::ConfigNotWritten;
}

// Runs the reader; memory it cannot have ends the read in plain words, with
// the table's memory given back and nothing written.
bool ReadWithinMemory(ModelReader reader, SharedState& state, const WindowSettings& settings,
                      UserInterface& ui, double& offset, int& unitsCode) {
    try {
        return reader(state, settings, ui, state.sInputFile, offset, unitsCode);
    } catch (const std::bad_alloc&) {
        state.dPoints = PointTable{};
        state.bReadingFile = false;
        Tell(ui, "Not enough memory to read " + state.sInputFile + ".");
        return false;
    }
}

}  // namespace

ModelReader ReaderFor(int modelSource) {
    const ModelSourceDescription* source = ModelSourceAt(modelSource);
    return source == nullptr ? nullptr : source->reader;
}

PipelineOutcome RunPipeline(SharedState& state, const WindowSettings& settings, UserInterface& ui,
                            ModelWriter& writer, const std::string& proposal) {
    if (UsesWizardPages(settings.iModelSource) && !CheckRolesAssigned(state, settings, ui)) {
        return PipelineOutcome::Stopped;
    }
    ModelReader reader = ReaderFor(settings.iModelSource);
    if (reader == nullptr) {
        Tell(ui, "There is no reader for the model source " +
                     std::to_string(settings.iModelSource) + ".");
        return PipelineOutcome::Stopped;
    }
    double offset = 0;
    int unitsCode = 0;
    if (!ReadWithinMemory(reader, state, settings, ui, offset, unitsCode)) {
        return PipelineOutcome::Stopped;
    }
    // A stop asked for at the read's last progress call: nothing is written.
    if (ui.StopRequested()) return PipelineOutcome::Stopped;
    if (!CanAssemble(state, ui)) return PipelineOutcome::Stopped;
    const std::string units = unitsCode == kMillimetres ? "mm" : "cm";
    ui.SetStatusCaption("Status: Sorting and Writing File");
    const long n = state.dPoints.UpperBound();
    SortGrid(state.dPoints, n);

    // The grid is judged before the output file is settled, so that a grid
    // that cannot serve replaces no model and asks no question.
    PipelineOutcome refusal{};
    std::optional<GridSize> grid = CheckGrid(state, ui, refusal);
    if (!grid) return refusal;
    std::string output = proposal.empty() ? ProposeOutputFile(state.sInputFile) : proposal;
    // So are the separations: a "Yes" to replacing a model is never
    // followed by the writer's refusal of them.
    if (std::string reason = SeparationsRefusal(state.dPoints, offset, unitsCode); !reason.empty()) {
        Tell(ui, "The model file " + output + " could not be written" + reason + ".");
        return PipelineOutcome::NotWritten;
    }
    // The library is found before the output file is settled, so that a
    // missing library asks no question.
    if (!writer.Ready(ui)) return PipelineOutcome::Stopped;
    if (ChooseOutputFile(output, ui) != 0) return PipelineOutcome::Stopped;
    std::int32_t result =
        DescribeModel(state, settings, writer, output, offset, unitsCode, grid->rows);
    // The last call puts the model in place: a stop asked for before it
    // leaves the older model and the configuration as they were.
    if (ui.StopRequested()) return PipelineOutcome::Stopped;
    if (result == 0) {
        result = writer.WritePtsFileUDM(output, state.dPoints.Data(), static_cast<std::int32_t>(n),
                                        offset);
    }
    if (result != 0) return RefuseUnwritten(state, ui, output, offset, unitsCode, result);
    // The bar's end: the model is in place. A stop asked for now is told below.
    (void)ShowProgressPercent(ui, 100);
    // A stop asked for while the model was put in place came too late to
    // keep the older one: the import completes, and says so.
    if (ui.StopRequested()) {
        ui.ShowMessage(MessageStyle::Information, "Brivane",
                       "The model file " + output +
                           " was already in place when the stop was asked for: the import "
                           "completes.",
                       MessageButtons::Ok);
    }
    return Conclude(state, ui, output, *grid, units);
}

std::string ProposeOutputFile(const std::string& inputFile) {
    std::size_t nameStart = platform::FileNameStart(inputFile);
    std::size_t dot = inputFile.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return inputFile + ".UDM";
    return inputFile.substr(0, dot + 1) + "UDM";
}

std::int16_t ModelFlags(int coordinateType, const WindowSettings& settings) {
    // In the order of the interpolation list: "4 Points", "9 Points", "16 Points".
    constexpr std::uint8_t kInterpolationBits[] = {model_format::kFourPointsFlag,
                                                   model_format::kNinePointsFlag,
                                                   model_format::kSixteenPointsFlag};
    auto flags = static_cast<std::int16_t>(coordinateType);
    if (settings.iInstrumentType != kInstrumentQuorra) return flags;
    if (settings.iInterpolationIndex >= 0 && settings.iInterpolationIndex <= 2) {
        flags |= kInterpolationBits[settings.iInterpolationIndex];
    }
    if (settings.iLocalSide == 1) flags |= model_format::kLocalSideFlag;
    return flags;
}

}  // namespace brivane
