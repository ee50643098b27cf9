// The options of the wizard's pages, which only the generic source
// "Use Import Wizard" has: how lines are split and from which line on.
#pragma once

#include <string>

#include "import_options.hpp"
#include "shared_state.hpp"

namespace brivane::cli {

// Throws OptionError for any wizard option given with a national source.
void RefuseWizardOptions(const ImportOptions& options, int modelSource);

// The text lines are split by for a --delimiter value: a named delimiter's
// character, one other character as it is, or a list of column widths.
// Throws OptionError for any other value.
std::string DelimiterOf(const std::string& value);

// Sets the delimiter, whether consecutive delimiters count as one, and the
// first line to read, as the first wizard pages do.
void ApplyWizardSettings(const ImportOptions& options, SharedState& state);

}  // namespace brivane::cli
