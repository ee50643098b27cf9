// The conversion: the reader of the chosen model source fills the point
// table, the points are sorted into a grid, the output file is settled, the
// model file is written by the writer library, the grid is checked, and on
// success the results are shown and the calculator's configuration written.
#pragma once

#include <cstdint>
#include <string>

#include "model_writer.hpp"
#include "shared_state.hpp"
#include "source_table.hpp"
#include "user_interface.hpp"

namespace brivane {

// The reader of a model source (a model-source list position), or nullptr
// for a position outside the list.
ModelReader ReaderFor(int modelSource);

enum class PipelineOutcome {
    Stopped,     // before anything was written, the user told why (or cancelling)
    NotWritten,  // the model or its configuration could not be written; the older
                 // files are as they were; the user was told
    NotRegular,  // written, refused as irregular, back to the main window
    Done         // results shown, configuration written, program ended
};

// `proposal` is the output file proposed to the output file choice; empty,
// the proposal is made from the input file (ProposeOutputFile).
PipelineOutcome RunPipeline(SharedState& state, const WindowSettings& settings, UserInterface& ui,
                            ModelWriter& writer, const std::string& proposal = {});

// The output file proposed for an input file: its extension replaced by
// "UDM", or ".UDM" appended when its file name has none.
std::string ProposeOutputFile(const std::string& inputFile);

// The model file's flags: the coordinate type, and with the instrument
// "Quorra" the interpolation choice (0x10 "4 Points", 0x40 "9 Points", 0x20
// "16 Points") and 0x08 for the local side.
std::int16_t ModelFlags(int coordinateType, const WindowSettings& settings);

}  // namespace brivane
