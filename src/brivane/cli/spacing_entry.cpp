/*
 * Puts one spacing value into the main window, choosing between the row's plain box and its three
 * sexagesimal boxes by whether the sexagesimal frame is visible. Both ways follow the same order:
 * refuse locked boxes, check the text, and only then write, so a refused value leaves the window
 * as it was.
 */
#include "spacing_entry.hpp"

#include <array>
#include <vector>

#include "control_lock.hpp"
#include "main_window_rules.hpp"
#include "option_error.hpp"

namespace brivane::cli {

namespace {

// The degree, minute and second boxes take this many characters at most.
constexpr std::array<std::size_t, 3> kSexagesimalBoxLengths = {3, 2, 2};

std::vector<std::string> SplitAtColons(const std::string& text) {
    // Starts with one empty part, so the result has one part more than there are colons: "40:30:"
    // gives "40", "30" and "".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// "40:30:15" fits, while "40:30" fails on the number of parts, "40::15" on the empty one and
// "40:30:7.5" on the length, since 7.5 takes three characters.
bool FitsSexagesimalBoxes(const std::vector<std::string>& parts) {
    if (parts.size() != kSexagesimalBoxLengths.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() || parts[i].size() > kSexagesimalBoxLengths[i]) return false;
        if (!IsNumericEntry(parts[i])) return false;
    }
    return true;
}

void EnterSexagesimal(MainWindowRecord& window, int row, std::string_view option,
                      const std::string& text) {
    RequireUsable(window,
                  window.Frame_Sexagesimal.enabled && window.Text_Grados[row].enabled &&
                      window.Text_Minutos[row].enabled && window.Text_segundos[row].enabled,
                  option);
    std::vector<std::string> parts = SplitAtColons(text);
    if (!FitsSexagesimalBoxes(parts)) {
        throw OptionError(std::string(option) + " \"" + text +
                          "\" is not D:M:S (numbers of at most 3, 2 and 2 characters) as "
                          "sexagesimal degrees need");
    }
    window.Text_Grados[row].text = parts[0];
    window.Text_Minutos[row].text = parts[1];
    window.Text_segundos[row].text = parts[2];
}

void EnterPlain(MainWindowRecord& window, int row, std::string_view option,
                const std::string& text) {
    // Only the box of this row has to be usable; the other row may be locked.
    RequireUsable(window, window.Text_Spacing[row].enabled, option);
    if (!IsNumericEntry(text)) {
        throw OptionError(std::string(option) + " \"" + text + "\" is not a number");
    }
    window.Text_Spacing[row].text = text;
}

}  // namespace

void EnterSpacing(MainWindowRecord& window, int row, std::string_view option,
                  const std::string& text) {
    // The sexagesimal rows are shown for geographical coordinates in
    // sexagesimal degrees; the plain boxes otherwise.
    if (window.Frame_Sexagesimal.visible) {
        EnterSexagesimal(window, row, option, text);
    } else {
        EnterPlain(window, row, option, text);
    }
}

}  // namespace brivane::cli
