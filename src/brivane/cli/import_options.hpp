// The command line as a plain record of what the user gave, and the help text
// that describes it. Only the syntax is checked here; the values are checked
// against the window's rules when they are applied.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brivane::cli {

struct RoleOption {
    std::string name;  // as the preview's header shows it
    int column = 0;
};

struct ImportOptions {
    std::optional<std::string> source, file, coordinates, angularUnits, linearUnits;
    std::optional<std::string> spacingX, spacingY, excludeCode, hemisphere, ellipsoid;
    std::optional<std::string> interpolation, instrument, delimiter, output;
    std::optional<int> startLine, band;
    std::vector<RoleOption> roles;
    bool localSide = false;
    bool separateConsecutive = false;
    bool overwrite = false;
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; throws OptionError for an
// unknown option, a missing or malformed value, or a value given twice.
ImportOptions ParseOptions(const std::vector<std::string>& arguments);

// The usage line and the table of options, their window controls and values.
std::string HelpText();

}  // namespace brivane::cli
