// Filling the main window's lists, and what choosing a model source does to
// the window: the national source's preset, the locking of the controls it
// fixes, and the local-side rule.
#pragma once

#include "main_window_record.hpp"
#include "shared_state.hpp"
#include "source_table.hpp"

namespace brivane {

// Builds tEllipsoids and selects "WGS 1984" in the ellipsoid list.
void FillEllipsoidCatalogue(MainWindowRecord& window, SharedState& state);

// Selects the first model source, "Use Import Wizard", and applies it.
void FillModelSourceList(MainWindowRecord& window);

// Selects model source `position` (a list position) and applies it.
void ChooseModelSource(MainWindowRecord& window, int position);

// Applies model source `position`: its preset, then the locking of the
// controls it fixes, then the local-side rule.
void ApplyModelSource(MainWindowRecord& window, int position);

}  // namespace brivane
