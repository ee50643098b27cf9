// A model source that hands its grid to the writer row by row, in grid order,
// instead of filling the point table: its memory does not grow with the grid.
// The offset and units code must be known before the first row, so such a
// source finds the range of its separations first.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// The grid a row source delivers: its first node (lowest Y, lowest X) and
// last, its counts, and the offset and units code of its separations.
struct StreamedGrid {
    double x1 = 0, y1 = 0, xn = 0, yn = 0;
    std::int32_t rows = 0, columns = 0;
    double offset = 0;
    int unitsCode = 0;
    // The range came from reading every node, not from what the file states.
    bool measured = false;

    long Count() const { return static_cast<long>(rows) * columns; }
};

enum class RowRead {
    Done,
    Failed,     // the user was told why
    RangeMoved  // the separations read give another offset or units code than
                // the range stated by the file did
};

class RowSource {
  public:
    virtual ~RowSource() = default;

    virtual const StreamedGrid& Grid() const = 0;
    // Grid row `row` (0 the lowest Y) into `separations` (one per column,
    // kNoSeparation for no value). After RangeMoved, or a separation the
    // writer could not store, a range that was not measured must be
    // (MeasureRange) and the writing begun anew.
    virtual RowRead ReadRow(std::int32_t row, std::span<double> separations, UserInterface& ui) = 0;
    // Finds the range by reading every row, with the progress shown; false
    // after telling the user why not, or when the user stopped it.
    virtual bool MeasureRange(UserInterface& ui) = 0;
};

// Opens `path` as the chosen source and finds the range of its separations,
// with the model's settings written into `state`; nullptr after telling the
// user why not (or when the user stopped it).
using RowSourceOpener = std::unique_ptr<RowSource> (*)(SharedState& state, UserInterface& ui,
                                                       const std::string& path);

}  // namespace brivane
