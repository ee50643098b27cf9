// "Read" on the main window, with the control that would take the focus
// turned into the option the user has to give.
#pragma once

#include "main_window_record.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane::cli {

// Runs "Read": checks and captures the window into `state` and `settings`.
// Throws OptionError naming the missing option when a check fails.
void ReadMainWindow(const MainWindowRecord& window, SharedState& state, WindowSettings& settings,
                    UserInterface& ui);

}  // namespace brivane::cli
