// The conversion of a source that streams (row_source.hpp): its range found,
// the grid checked, the output file settled and described, and the model
// written row by row through the writer's rows call. No point table is made.
#pragma once

#include <string>

#include "model_writer.hpp"
#include "pipeline.hpp"
#include "row_source.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// `writer` is Ready and has the rows call.
PipelineOutcome RunRowPipeline(RowSourceOpener open, SharedState& state,
                               const WindowSettings& settings, UserInterface& ui,
                               ModelWriter& writer, const std::string& proposal);

}  // namespace brivane
