#include "control_lock.hpp"

#include <string>

#include "catalogues.hpp"
#include "option_error.hpp"

namespace brivane::cli {

void RequireUsable(const MainWindowRecord& window, bool usable, std::string_view option,
                   std::string_view rule) {
    if (usable) return;
    int source = window.Combo_Filter.position;
    if (source != kUseImportWizard || rule.empty()) {
        throw OptionError(std::string(option) + " cannot be used with the source \"" +
                          std::string(kModelSourceCaptions[source]) + "\": the source fixes it");
    }
    throw OptionError(std::string(option) + " " + std::string(rule));
}

}  // namespace brivane::cli
