// The steps of the conversion that the point table's way and the rows' way
// share: the grid's checks, the output file, the three describing writer
// calls, the refusals and the conclusion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config_writer.hpp"
#include "model_writer.hpp"
#include "older_model.hpp"
#include "pipeline.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// The sorted grid's first point (lowest Y, then lowest X) and last, and its
// number of points.
struct GridCorners {
    double x1, y1, xn, yn;
    long n;
};

struct GridSize {
    std::int32_t rows, columns;
};

void Tell(UserInterface& ui, const std::string& message);

// Spacings to count the grid by and an ellipsoid with a flattening; false
// after telling the user.
bool CanDescribe(const SharedState& state, UserInterface& ui);

// The grid's rows and columns, when its points form a regular grid that can
// serve a point (2 rows and 2 columns at least) and a geographical model's
// corners are radians; nothing after telling the user, with the outcome in
// `refusal`.
std::optional<GridSize> CheckGrid(const SharedState& state, const GridCorners& corners,
                                  UserInterface& ui, PipelineOutcome& refusal);

// Every point of the sorted table at its own node of the checked grid;
// false after telling the user the first that is not, back to the main
// window as for an irregular grid.
bool CheckNodePlaces(const SharedState& state, const GridCorners& corners, GridSize grid,
                     UserInterface& ui);

// The writer found and the output file settled (`output`, from `proposal` or
// the input file); false when the pipeline stops.
bool SettleOutput(const SharedState& state, UserInterface& ui, ModelWriter& writer,
                  const std::string& proposal, std::string& output);

// The first three writer calls, which describe the model; 0, or the code of
// the first that failed. Nothing is written yet.
std::int32_t DescribeModel(const SharedState& state, const WindowSettings& settings,
                           ModelWriter& writer, const std::string& output,
                           const GridCorners& corners, double offset, int unitsCode,
                           std::int32_t rows);

// A failed write: the user is told why (`reason`, or what the writer's code
// says). The writer puts a model in place only when it is complete, so an
// older file under the name stays as it was.
PipelineOutcome RefuseUnwritten(UserInterface& ui, const std::string& output, std::int32_t code,
                                const std::string& reason);

// What puts the model in place together with its configuration: Undix.INI
// written to a temporary file before the model's last writer call, and the
// older model kept until Undix.INI is in place.
struct ModelCompletion {
    CalculatorConfig config;
    std::optional<OlderModel> older;
};

// Before the model's last writer call: the configuration made ready in the
// working folder and the older model kept. False after telling the user why
// not; nothing was written then.
bool PrepareCompletion(const SharedState& state, UserInterface& ui, const std::string& output,
                       ModelCompletion& completion);

// After the model file is written: the calculator configuration put in
// place (or, when it cannot be, the older model put back) and the results;
// a stop asked for while the model was put in place is told.
PipelineOutcome Conclude(UserInterface& ui, const std::string& output, long n, GridSize grid,
                         int unitsCode, ModelCompletion& completion);

}  // namespace brivane
