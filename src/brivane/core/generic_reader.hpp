// The reader behind "Use Import Wizard": a delimited or fixed-width text table
// whose columns the user assigned to roles.
#pragma once

#include <string>

#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// Reads `path` from iStartLine on into dPoints, one point per accepted line
// (a line of 3 fields or more), converting coordinates to radians or metres
// and separations to metres, with the hemisphere sign, the longitude wrap
// and limits for geographical coordinates, and the code filter. `offset`
// becomes the middle of the separation range and `unitsCode` 1 (millimetres)
// when the largest separation lies at most 32 m above it, else 2. Returns
// false, with bReadingFile false and the file closed, when the file cannot be
// read, an angle is beyond its limits, or the user stops the read (which
// returns to the second wizard page).
bool ReadGenericTextFile(SharedState& state, const WindowSettings& settings, UserInterface& ui,
                         const std::string& path, double& offset, int& unitsCode);

// Whether `path` holds a line with more than spaces, the least the wizard can
// split and read. True also when it cannot be opened: the read tells that.
bool HoldsLinesToRead(const std::string& path);

}  // namespace brivane
