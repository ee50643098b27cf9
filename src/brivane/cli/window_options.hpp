// Setting up the main window as the user of the command line asks: the
// window loaded, the model source chosen with its preset and locks, then each
// option entered on its control in the order the window needs them.
#pragma once

#include "import_options.hpp"
#include "main_window_record.hpp"
#include "shared_state.hpp"

namespace brivane::cli {

// Loads the window and applies the options that belong to it: source, file,
// coordinates, units, spacings, code, hemisphere, ellipsoid, interpolation,
// instrument and local side. Throws OptionError for an unknown value or an
// option whose control is locked.
void ApplyWindowOptions(const ImportOptions& options, MainWindowRecord& window, SharedState& state);

}  // namespace brivane::cli
