/*
 * Takes a sorted grid from its checks to a model file standing in place with its configuration.
 * The table pipeline calls CanDescribe, CheckGrid, CheckNodePlaces, SettleOutput, DescribeModel
 * and PrepareCompletion in that order, then makes the writer's last call, then Conclude. The order
 * matters, since later steps rely on earlier checks without repeating them. Refusals are told to
 * the user here, so the caller only passes on an outcome. ModelCompletion carries the prepared
 * configuration and the kept older model across the last writer call.
 */
#include "pipeline_steps.hpp"

#include <cmath>

#include "cardelle.h"
#include "config_writer.hpp"
#include "file_access.hpp"
#include "misplaced_node.hpp"
#include "numbers.hpp"
#include "output_file.hpp"
#include "separation_range.hpp"
#include "sorting.hpp"

namespace brivane {

namespace {

constexpr char kLanguage[] = "ENGLISH";

// Infinity is greater than 0, so the comparison alone would let it through; NaN fails both tests.
bool IsPositiveSpacing(double spacing) {
    return std::isfinite(spacing) && spacing > 0;
}

// Meant to be called only when at least one spacing has failed IsPositiveSpacing. X is looked at
// first, so with both bad only X is named, and with X good the fault is taken to be Y's without a
// test. NaN, infinite and negative values get the second wording.
std::string SpacingRefusal(const SharedState& state) {
    const bool alongX = !IsPositiveSpacing(state.dSpacingX);
    const std::string axis = alongX ? "X" : "Y";
    const double spacing = alongX ? state.dSpacingX : state.dSpacingY;
    return (spacing == 0
                ? "The spacing of the model points is 0 along " + axis
                : "The spacing of the model points along " + axis + " is not a positive number") +
           ": no grid can be made of them. Enter the spacing on the main window.";
}

// What a writer code other than the separations' range says to the user.
std::string WriterRefusal(std::int32_t code) {
    // Each text begins with a colon and has no full stop, because RefuseUnwritten sets it in the
    // middle of its sentence.
    switch (code) {
        case CARDELLE_BAD_ARGUMENT: return ": the writer library refused the model's description";
        case CARDELLE_OUT_OF_ORDER: return ": the writer library's calls came out of order";
        case CARDELLE_OUT_OF_MEMORY: return ": there is not enough memory for it";
        default:
            return ": the file could not be written or put in place (a full disk, a file-size "
                   "limit, a folder that takes no files)";
    }
}

// A grid the points do not form: told, and back to the main window.
PipelineOutcome RefuseIrregularGrid(UserInterface& ui,
                                    const std::string& message = "THE GRID IS NOT REGULAR") {
    ui.ShowMessage(MessageStyle::Critical, "ERROR", message, MessageButtons::Ok);
    ui.HidePage(Page::Form_Reader_3);
    ui.ShowPage(Page::Form_Geoid_model_file);
    return PipelineOutcome::NotRegular;
}

// A geographical model's coordinates are radians: read in the angular units
// chosen, points beyond the poles or more than 540 degrees from the first
// meridian were given in other units. Empty when they are radians.
std::string AngleRefusal(const SharedState& state, const GridCorners& corners) {
    // Other coordinate types are not angles and pass untested. The limits are handed over as
    // latitudes (Y) first, then longitudes (X).
    if (state.iCoordinateType != kGeographical ||
        model_format::AreRadianLimits(corners.y1, corners.yn, corners.x1, corners.xn)) {
        return {};
    }
    // Shows the user what the misread values amount to: a latitude of 45 degrees taken as 45
    // radians appears as about 2578.31 degrees, which points to the wrong unit.
    auto degrees = [](double radians) {
        return FormatWithPoint(radians * (180 / kPiTwelveDigits), "0.000000");
    };
    return "Read in the angular units chosen, the points lie from latitude " + degrees(corners.y1) +
           " to " + degrees(corners.yn) + " and from longitude " + degrees(corners.x1) + " to " +
           degrees(corners.xn) +
           " degrees: latitudes lie within 90 degrees of the equator and longitudes within 540 "
           "degrees of 0. Choose the angular units of the file on the main window. Nothing was "
           "written.";
}

}  // namespace

void Tell(UserInterface& ui, const std::string& message) {
    ui.ShowMessage(MessageStyle::Critical, "Brivane", message, MessageButtons::Ok);
}

bool CanDescribe(const SharedState& state, UserInterface& ui) {
    if (!IsPositiveSpacing(state.dSpacingX) || !IsPositiveSpacing(state.dSpacingY)) {
        Tell(ui, SpacingRefusal(state));
        return false;
    }
    // Ellipsoids are numbered from 1, so 0 means none and the list's size is itself a valid
    // choice; the record is at the number less 1.
    if (state.iEllipsoid < 1 || state.iEllipsoid > static_cast<int>(state.tEllipsoids.size())) {
        Tell(ui, "No ellipsoid is chosen.");
        return false;
    }
    const EllipsoidRecord& ellipsoid = state.tEllipsoids[state.iEllipsoid - 1];
    // DescribeModel passes 1 / InverseFlattening to the writer, so a 0 must be stopped here.
    if (ellipsoid.InverseFlattening == 0) {
        Tell(ui, "The ellipsoid " + std::string(ellipsoid.Name) +
                     " has an inverse flattening of 0: its flattening cannot be computed.");
        return false;
    }
    return true;
}

std::optional<GridSize> CheckGrid(const SharedState& state, const GridCorners& corners,
                                  UserInterface& ui, PipelineOutcome& refusal) {
    // Stands for the refusals below that only tell the user; an irregular grid alone changes it to
    // NotRegular.
    refusal = PipelineOutcome::Stopped;
    const long n = corners.n;
    std::optional<std::int32_t> rows = GridCount(corners.y1, corners.yn, state.dSpacingY);
    if (!rows) {
        Tell(ui, "The grid's rows cannot be counted with this spacing.");
        return std::nullopt;
    }
    std::optional<std::int32_t> columns = GridCount(corners.x1, corners.xn, state.dSpacingX);
    // Columns that cannot be counted are treated as an irregular grid, while uncountable rows
    // above stop the pipeline. The test of columns comes first because the next operand
    // dereferences it.
    if (!columns || !IsRegularGrid(n, *rows, *columns)) {
        refusal = RefuseIrregularGrid(ui);
        return std::nullopt;
    }
    // Reached only by a regular grid, such as a single line of points: 1 row of 5 points is
    // reported as "1 row and 5 columns".
    if (*rows < 2 || *columns < 2) {
        auto count = [](std::int32_t n, const std::string& what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        Tell(ui, "The points form a grid of " + count(*rows, "row") + " and " +
                     count(*columns, "column") +
                     ": a model needs at least 2 rows and 2 columns. Nothing was written.");
        return std::nullopt;
    }
    if (std::string angles = AngleRefusal(state, corners); !angles.empty()) {
        Tell(ui, angles);
        return std::nullopt;
    }
    return GridSize{*rows, *columns};
}

bool CheckNodePlaces(const SharedState& state, const GridCorners& corners, GridSize grid,
                     UserInterface& ui) {
    // The frame starts at the first sorted point, so the table must already be sorted and the
    // corners taken from it.
    const model_format::GridFrame frame{corners.x1,      corners.y1, state.dSpacingX,
                                        state.dSpacingY, grid.rows,  grid.columns};
    std::optional<std::string> message =
        MisplacedNodeMessage(state.dPoints, corners.n, frame, state.iCoordinateType);
    if (!message) return true;
    // The outcome returned here is dropped: false tells the caller, which returns NotRegular
    // itself.
    RefuseIrregularGrid(ui, *message);
    return false;
}

// Undix.INI, which the import replaces, is one of the files it reads.
bool ReadsTheConfiguration(const SharedState& state, UserInterface& ui) {
    for (const std::string& input : state.tInputFiles) {
        // The configuration's name has no folder, so it is looked up in the working folder. The
        // files are compared, not the spelling of their names.
        if (platform::SameFile(input, kCalculatorConfigName)) {
            const std::string config = kCalculatorConfigName;
            Tell(ui, "The file " + input +
                         " is read by this import, and it is the calculator configuration " +
                         config +
                         " of the working folder, which the import replaces: copy it "
                         "under another name and read that. Nothing was written.");
            return true;
        }
    }
    return false;
}

bool SettleOutput(const SharedState& state, UserInterface& ui, ModelWriter& writer,
                  const std::string& proposal, std::string& output) {
    // Only a starting name: ChooseOutputFile may replace it with the user's choice, so callers
    // must use `output` afterwards and not `proposal`.
    output = proposal.empty() ? ProposeOutputFile(state.sInputFile) : proposal;
    // The library is found before the output file is settled, so that a
    // missing library asks no question.
    return !ReadsTheConfiguration(state, ui) && writer.Ready(ui) &&
           ChooseOutputFile(output, ui, state.tInputFiles) == 0;
}

std::int32_t DescribeModel(const SharedState& state, const WindowSettings& settings,
                           ModelWriter& writer, const std::string& output,
                           const GridCorners& corners, double offset, int unitsCode,
                           std::int32_t rows) {
    const auto n = static_cast<std::int32_t>(corners.n);
    // Relies on CanDescribe having accepted the ellipsoid: neither the index nor the division
    // below is checked again.
    const EllipsoidRecord& ellipsoid = state.tEllipsoids[state.iEllipsoid - 1];
    std::int32_t result = writer.WriteHeaderFileUDM(output);
    // Each call is made only if the one before returned 0, so the code handed back is that of the
    // first failure.
    if (result == 0) {
        result = writer.WriteBodyFileUDM(output, ModelFlags(state.iCoordinateType, settings), n);
    }
    if (result != 0) return result;
    // The writer gets rows and the number of points, not columns. The flattening is the inverse of
    // the stored value: 300 becomes about 0.003333.
    return writer.WriteCoordTypeFileUDM(
        output, static_cast<std::int16_t>(state.iCoordinateType),
        static_cast<std::int16_t>(unitsCode), corners.x1, corners.y1, corners.xn, corners.yn,
        state.dSpacingX, state.dSpacingY, offset, rows, n, std::string(ellipsoid.Name),
        ellipsoid.SemiMajorAxis, 1 / ellipsoid.InverseFlattening);
}

PipelineOutcome RefuseUnwritten(UserInterface& ui, const std::string& output, std::int32_t code,
                                const std::string& reason) {
    // A caller's `reason` replaces the text for the code and must follow the same form, a leading
    // colon and no full stop.
    Tell(ui, "The model file " + output + " could not be written" +
                 (reason.empty() ? WriterRefusal(code) : reason) + ".");
    return PipelineOutcome::NotWritten;
}

bool PrepareCompletion(const SharedState& state, UserInterface& ui, const std::string& output,
                       ModelCompletion& completion) {
    // Done before the older model is kept, so a configuration that cannot be prepared leaves no
    // second name beside the model.
    if (!completion.config.Prepare(output, kLanguage, state.sInterpolation)) {
        Tell(ui, std::string("The calculator configuration ") + kCalculatorConfigName +
                     " cannot be written in the working folder (a folder of that name, or a "
                     "folder that takes no files): nothing was written.");
        return false;
    }
    // Built in place because OlderModel cannot be copied. It must happen before the writer's last
    // call, since it looks at what stands under the name now.
    completion.older.emplace(output);
    // Also true when there was no file under the name: then there is nothing to keep, and PutBack
    // would remove the new model.
    if (!completion.older->Kept()) {
        Tell(ui, "The model file " + output +
                     " cannot be kept aside until the import is complete: nothing was written.");
        return false;
    }
    return true;
}

PipelineOutcome Conclude(UserInterface& ui, const std::string& output, long n, GridSize grid,
                         int unitsCode, ModelCompletion& completion) {
    // A stop asked for while the model was put in place came too late to
    // keep the older one: the import completes, and says so.
    if (ui.StopRequested()) {
        ui.ShowMessage(MessageStyle::Information, "Brivane",
                       "The model file " + output +
                           " was already in place when the stop was asked for: the import "
                           "completes.",
                       MessageButtons::Ok);
    }
    // The calculator would find a model its configuration does not name:
    // the older files go back instead.
    if (!completion.config.PutInPlace()) {
        // Must run while `completion` still lives, as its destruction removes the kept name. With
        // no older model, "as it was before" means that the new file is gone.
        const bool back = completion.older->PutBack();
        Tell(ui, std::string("The calculator configuration ") + kCalculatorConfigName +
                     " could not be put in place in the working folder: " + "the model file " +
                     output +
                     (back ? " is as it was before the import."
                           : " is written, but what was there before could not be put back."));
        return PipelineOutcome::NotWritten;
    }
    // Any code other than kMillimetres is shown as centimetres, the same division
    // SeparationsRefusal makes when it scales.
    const std::string units = unitsCode == kMillimetres ? "mm" : "cm";
    ui.ShowResults(output, n, grid.rows, grid.columns, units);
    ui.EndProgram();
    return PipelineOutcome::Done;
}

}  // namespace brivane
