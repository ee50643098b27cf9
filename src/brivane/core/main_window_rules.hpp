// The rules that keep the main window consistent, check its entries and
// capture them, working on the plain record of its controls.
#pragma once

#include <string>
#include <string_view>

#include "main_window_record.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// Sets up the record as the window's loading does: the three lists filled
// and their first choices made, the geographical layout applied.
void LoadMainWindow(MainWindowRecord& window, SharedState& state);

// The version caption: " v1.3.1  ".
std::string VersionCaption(int major, int minor, int revision);

// Handlers of the option groups and lists, as a click or a choice by code runs
// them: each selects the entry and applies what depends on it.
void ApplyCoordinateType(MainWindowRecord& window, int index);
void ApplyAngularUnits(MainWindowRecord& window, int index);
void ApplyLinearUnits(MainWindowRecord& window, int index);
void ChooseCoordinateType(MainWindowRecord& window, int index);
void ChooseAngularUnits(MainWindowRecord& window, int index);
void ChooseLinearUnits(MainWindowRecord& window, int index);
void ChooseEllipsoid(MainWindowRecord& window, int position);

// Option_Local_Side: free and cleared for geographical coordinates on
// "WGS 1984", otherwise ticked and locked.
void UpdateLocalSide(MainWindowRecord& window);

// Whether a number box may be left: digits and "+ , - ." only, at least one
// digit, blanks allowed at the ends; an empty box passes.
bool IsNumericEntry(std::string_view text);

// The checks "Read" runs before it captures anything. On a failure shows its
// message and returns the control that takes the focus; on success None.
Focus CheckMainWindowFields(const MainWindowRecord& window, UserInterface& ui);

// Copies the entries into the shared variables.
void CaptureMainWindowSettings(const MainWindowRecord& window, SharedState& state);
// The settings held by the window's controls.
WindowSettings WindowSettingsOf(const MainWindowRecord& window);

// "Read": checks, captures, and hands over to the wizard's welcome page (the
// generic source) or to its third page (a national source). Returns the focus
// of a failed check, None when it went on.
Focus ReadButton(const MainWindowRecord& window, SharedState& state, WindowSettings& settings,
                 UserInterface& ui);

}  // namespace brivane
