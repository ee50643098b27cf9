/*
 * Refuses an option whose control is disabled, choosing the reason from the source selected in the
 * window. A source with locks is blamed even when a rule is given; the rule is used only when the
 * source locks nothing or is not found.
 */
#include "control_lock.hpp"

#include <string>

#include "option_error.hpp"
#include "source_table.hpp"

namespace brivane::cli {

void RequireUsable(const MainWindowRecord& window, bool usable, std::string_view option,
                   std::string_view rule) {
    if (usable) return;
    const ModelSourceDescription* source = ModelSourceAt(window.Combo_Filter.position);
    if ((source != nullptr && source->locks != ControlLocks::None) || rule.empty()) {
        throw OptionError(std::string(option) + " cannot be used with the source \"" +
                          std::string(source != nullptr ? source->caption : "") +
                          "\": the source fixes it");
    }
    throw OptionError(std::string(option) + " " + std::string(rule));
}

}  // namespace brivane::cli
