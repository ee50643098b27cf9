// "Raster grid" read row by row for the writer's rows call: the grid streams
// from the raster to the model file in the memory of a few rows. The offset
// and units code come first, from the range of the separations: from the
// statistics the file states where it states exact ones (no extra pass), else
// from a reading pass. A stated range is checked as the rows are written; one
// that gives another offset or units code than the separations read is
// replaced by a measured one, so the model is always the one the point table
// gives.
#pragma once

#include <memory>
#include <string>

#include "row_source.hpp"

namespace brivane {

// A RowSourceOpener for "Raster grid".
std::unique_ptr<RowSource> OpenRasterRows(SharedState& state, UserInterface& ui,
                                          const std::string& path);

}  // namespace brivane
