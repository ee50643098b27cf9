#include "pipeline.hpp"

#include <cmath>
#include <new>
#include <optional>

#include "cardelle.h"
#include "column_roles.hpp"
#include "model_format.hpp"
#include "numbers.hpp"
#include "path_separators.hpp"
#include "pipeline_steps.hpp"
#include "row_pipeline.hpp"
#include "separation_range.hpp"
#include "sorting.hpp"

namespace brivane {

namespace {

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

// The model through the point table: read, sorted, checked and handed to
// the writer whole.
PipelineOutcome RunTablePipeline(ModelReader reader, SharedState& state,
                                 const WindowSettings& settings, UserInterface& ui,
                                 ModelWriter& writer, const std::string& proposal) {
    double offset = 0;
    int unitsCode = 0;
    if (!ReadWithinMemory(reader, state, settings, ui, offset, unitsCode)) {
        return PipelineOutcome::Stopped;
    }
    // A stop asked for at the read's last progress call: nothing is written.
    if (ui.StopRequested()) return PipelineOutcome::Stopped;
    const long n = state.dPoints.UpperBound();
    if (n < 1) {
        Tell(ui, "No point was read from the file " + state.sInputFile + ".");
        return PipelineOutcome::Stopped;
    }
    if (!CanDescribe(state, ui)) return PipelineOutcome::Stopped;
    ui.SetStatusCaption("Status: Sorting and Writing File");
    ui.RunAside([&state, n] { SortGrid(state.dPoints, n); });
    if (ui.StopRequested()) return PipelineOutcome::Stopped;

    // The grid is judged before the output file is settled, so that a grid
    // that cannot serve replaces no model and asks no question.
    const PointTable& points = state.dPoints;
    const GridCorners corners{points.At(kFieldX, 1), points.At(kFieldY, 1), points.At(kFieldX, n),
                              points.At(kFieldY, n), n};
    PipelineOutcome refusal{};
    std::optional<GridSize> grid = CheckGrid(state, corners, ui, refusal);
    if (!grid) return refusal;
    if (!CheckNodePlaces(state, corners, *grid, ui)) return PipelineOutcome::NotRegular;
    // So are the separations: a "Yes" to replacing a model is never
    // followed by the writer's refusal of them.
    if (std::string reason = SeparationsRefusal(points, offset, unitsCode); !reason.empty()) {
        Tell(ui, "The model file " + (proposal.empty() ? ProposeOutputFile(state.sInputFile) : proposal) +
                     " could not be written" + reason + ".");
        return PipelineOutcome::NotWritten;
    }
    std::string output;
    if (!SettleOutput(state, ui, writer, proposal, output)) return PipelineOutcome::Stopped;
    std::int32_t result =
        DescribeModel(state, settings, writer, output, corners, offset, unitsCode, grid->rows);
    ModelCompletion completion;
    if (result == 0 && !PrepareCompletion(state, ui, output, completion)) {
        return PipelineOutcome::NotWritten;
    }
    // The last call puts the model in place: a stop asked for before it
    // leaves the older model and the configuration as they were.
    if (ui.StopRequested()) return PipelineOutcome::Stopped;
    if (result == 0) {
        ui.RunAside([&] {
            result =
                writer.WritePtsFileUDM(output, points.Data(), static_cast<std::int32_t>(n), offset);
        });
    }
    if (result != 0) {
        std::string reason = result == CARDELLE_VALUE_TOO_LARGE
                                 ? SeparationsRefusal(points, offset, unitsCode)
                                 : std::string();
        return RefuseUnwritten(ui, output, result, reason);
    }
    // The bar's end: the model is in place. A stop asked for now is told there.
    (void)ShowProgressPercent(ui, 100);
    return Conclude(ui, output, n, *grid, unitsCode, completion);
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
    state.tInputFiles = {state.sInputFile};
    ModelReader reader = ReaderFor(settings.iModelSource);
    if (reader == nullptr) {
        Tell(ui, "There is no reader for the model source " +
                     std::to_string(settings.iModelSource) + ".");
        return PipelineOutcome::Stopped;
    }
    const ModelSourceDescription* source = ModelSourceAt(settings.iModelSource);
    if (source->openRows != nullptr) {
        if (!writer.Ready(ui)) return PipelineOutcome::Stopped;
        if (writer.StreamsRows()) {
            return RunRowPipeline(source->openRows, state, settings, ui, writer, proposal);
        }
    }
    return RunTablePipeline(reader, state, settings, ui, writer, proposal);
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
