/*
 * Runs the main window's read check and, when it hands back a focus other than the default one,
 * throws the message for that control as an OptionError.
 */
#include "read_check.hpp"

#include "main_window_rules.hpp"
#include "option_error.hpp"

namespace brivane::cli {

namespace {

// The option to name when "Read" gives `focus` to a control.
std::string MissingEntryMessage(Focus focus) {
    switch (focus.control) {
        case MainWindowControl::Command_Change_file: return "--file is required";
        case MainWindowControl::Text_Code_filter: return "--exclude-code needs a code";
        default:
            // Any other control is taken as a spacing box, and the index tells which row it
            // belongs to.
            return focus.index == kUpperRow ? "--spacing-x is required" : "--spacing-y is required";
    }
}

}  // namespace

void ReadMainWindow(const MainWindowRecord& window, SharedState& state, WindowSettings& settings,
                    UserInterface& ui) {
    Focus focus = ReadButton(window, state, settings, ui);
    if (focus != Focus{}) throw OptionError(MissingEntryMessage(focus));
}

}  // namespace brivane::cli
