/*
 * Turns the wizard options into the settings for splitting lines, and refuses those options for a
 * source without wizard pages. DelimiterOf tries its readings in a fixed order: the caption of a
 * fixed delimiter, then a single character, then column widths. ApplyWizardSettings fills in the
 * defaults and checks the start line last.
 */
#include "wizard_options.hpp"

#include <vector>

#include "caption_choice.hpp"
#include "catalogues.hpp"
#include "line_splitter.hpp"
#include "option_error.hpp"
#include "preview.hpp"
#include "source_table.hpp"

namespace brivane::cli {

namespace {

constexpr int kFirstLine = 1;

bool LooksLikeWidths(const std::string& value) {
    // Needs at least one comma and nothing but digits and commas: "4,3,2" passes, "12" does not.
    return value.find(',') != std::string::npos &&
           value.find_first_not_of("0123456789,") == std::string::npos;
}

// Asks the splitter itself: cutting by widths, an empty line still gives
// one field per width; cutting by a delimiter it gives one.
bool SplitterTakesAsWidths(const std::string& value) {
    std::vector<LineField> fields;
    return SplitLine("", value, kMaxFields, fields, false) > 1;
}

void RefuseIfGiven(bool given, const char* option) {
    if (given) {
        throw OptionError(std::string(option) + " applies to the source \"" +
                          std::string(ModelSourceAt(kUseImportWizard)->caption) + "\" only");
    }
}

}  // namespace

void RefuseWizardOptions(const ImportOptions& options, int modelSource) {
    if (UsesWizardPages(modelSource)) return;
    RefuseIfGiven(options.delimiter.has_value(), "--delimiter");
    RefuseIfGiven(options.separateConsecutive, "--separate-consecutive");
    RefuseIfGiven(options.startLine.has_value(), "--start-line");
    RefuseIfGiven(!options.roles.empty(), "--role");
}

std::string DelimiterOf(const std::string& value) {
    // Only the captions with a fixed character are tried, so "Comma" gives "," while "Other" and
    // "Columns" fall through to the error.
    for (std::size_t i = 0; i < kDelimiterCharacters.size(); ++i) {
        if (value == kDelimiterCaptions[i]) return std::string(kDelimiterCharacters[i]);
    }
    // This comes before the widths, so "5" and "," are delimiters. The size counts bytes.
    if (value.size() == 1) return value;
    if (LooksLikeWidths(value)) {
        if (SplitterTakesAsWidths(value)) return value;
        throw OptionError("--delimiter \"" + value +
                          "\" is too short to be read as column widths; write a width with a "
                          "leading zero, such as 04,3");
    }
    throw OptionError("--delimiter \"" + value + "\" is not one of " +
                      QuotedList(std::span(kDelimiterCaptions).first<kFixedDelimiterCount>()) +
                      ", one other character, or column widths such as 4,3,2");
}

void ApplyWizardSettings(const ImportOptions& options, SharedState& state) {
    // Without the option the first caption, "Tab", is used.
    state.sDelimiter = DelimiterOf(options.delimiter.value_or(std::string(kDelimiterCaptions[0])));
    // The option asks for the opposite of the stored setting, so consecutive delimiters count as
    // one by default.
    state.iConsecutiveAsOne = !options.separateConsecutive;
    state.iStartLine = options.startLine.value_or(kFirstLine);
    if (state.iStartLine < kFirstLine || state.iStartLine > kLastPreviewLine) {
        throw OptionError("--start-line " + std::to_string(state.iStartLine) +
                          " is not a line from " + std::to_string(kFirstLine) + " to " +
                          std::to_string(kLastPreviewLine));
    }
}

}  // namespace brivane::cli
