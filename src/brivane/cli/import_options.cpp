/*
 * Turns the arguments into an ImportOptions record and builds the help text, both from one table
 * of options. ParseOptions finds the entry for an argument through SpecOf; the entry tells whether
 * a value follows, whether it may be repeated and which function stores it. HelpText walks the
 * same table in order, so an entry added to Specs is both parsed and listed. The first refusal is
 * thrown as an OptionError and ends the parsing.
 */
#include "import_options.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "caption_choice.hpp"
#include "catalogues.hpp"
#include "option_error.hpp"
#include "preview.hpp"
#include "source_table.hpp"

namespace brivane::cli {

namespace {

using Store = void (*)(ImportOptions&, const std::string&);

// One row of the option table. An empty `argument` does more than shape the help: it makes
// ParseOptions treat the option as a switch and leave the next argument alone.
struct OptionSpec {
    std::string name;
    std::string argument;  // empty for a switch
    std::string control;   // what it stands for on the window
    std::string values;
    Store store;
    bool repeatable = false;
};

// The member to fill is a template argument, so each instantiation is an ordinary function that
// fits the Store pointer. An empty value is stored as well and still counts as given, unlike an
// option left out.
template <std::optional<std::string> ImportOptions::*Member>
void StoreText(ImportOptions& options, const std::string& value) {
    options.*Member = value;
}

template <bool ImportOptions::*Member>
void StoreSwitch(ImportOptions& options, const std::string&) {
    options.*Member = true;
}

// The whole text must be a number: "12a" stops the conversion before the end and gives nothing, as
// do an empty text, a leading space or plus sign, and a number beyond an int. A minus sign is
// accepted, so callers check the range where it matters.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void StoreStartLine(ImportOptions& options, const std::string& value) {
    options.startLine = WholeNumber(value);
    if (!options.startLine) {
        throw OptionError("--start-line takes a line number, not \"" + value + "\"");
    }
}

void StoreBand(ImportOptions& options, const std::string& value) {
    options.band = WholeNumber(value);
    if (!options.band || *options.band < 1) {
        throw OptionError("--band takes a band number from 1, not \"" + value + "\"");
    }
}

// Splits at the first "=": "Separation=4" gives the name "Separation" and column 4. An empty name
// is refused, and so is a second "=", because the text after the first one is then no whole
// number. Whether the name or the column exists is not checked here.
void StoreRole(ImportOptions& options, const std::string& value) {
    std::size_t equals = value.find('=');
    std::optional<int> column = equals == std::string::npos
                                    ? std::nullopt
                                    : WholeNumber(std::string_view(value).substr(equals + 1));
    if (equals == 0 || !column) {
        throw OptionError("--role takes NAME=COLUMN, such as Separation=4, not \"" + value + "\"");
    }
    options.roles.push_back({value.substr(0, equals), *column});
}

// The options in the order the help lists them.
const std::vector<OptionSpec>& Specs() {
    using O = ImportOptions;
    // Built on the first call and kept until the program ends, so the references SpecOf returns
    // stay valid while ParseOptions uses them.
    static const std::vector<OptionSpec> specs = {
        {"--source", "TEXT", "Combo_Filter",
         QuotedList(ModelSourceCaptions()) + "; default \"Use Import Wizard\"",
         StoreText<&O::source>},
        {"--file", "PATH", "ChangeFile", "the input file (required)", StoreText<&O::file>},
        {"--coordinates", "TEXT", "Option_Coordinate_type", QuotedList(kCoordinateTypeCaptions),
         StoreText<&O::coordinates>},
        {"--angular-units", "TEXT", "Option_Angular_units", QuotedList(kAngularUnitCaptions),
         StoreText<&O::angularUnits>},
        {"--linear-units", "TEXT", "Option_Linear_Units", QuotedList(kLinearUnitCaptions),
         StoreText<&O::linearUnits>},
        {"--spacing-x", "TEXT", "upper spacing box (E or Long)",
         "the text as typed in the box (a decimal comma is allowed); D:M:S for sexagesimal "
         "degrees",
         StoreText<&O::spacingX>},
        {"--spacing-y", "TEXT", "lower spacing box (N or Lat)", "as --spacing-x",
         StoreText<&O::spacingY>},
        {"--exclude-code", "TEXT", "Check_Point_code ticked + Text_Code_filter",
         "the code of the points to leave without a value", StoreText<&O::excludeCode>},
        {"--hemisphere", "N|S", "Option_HemisphereN / Option_HemisphereS",
         QuotedList(kHemisphereCaptions), StoreText<&O::hemisphere>},
        {"--ellipsoid", "NAME", "Combo_Ellipsoid",
         "a name of the ellipsoid list; default \"WGS 1984\"", StoreText<&O::ellipsoid>},
        {"--interpolation", "TEXT", "Combo_Interpolation", QuotedList(kInterpolationCaptions),
         StoreText<&O::interpolation>},
        {"--instrument", "TEXT", "Option_InstrumentType", QuotedList(kInstrumentCaptions),
         StoreText<&O::instrument>},
        {"--local-side", "", "Option_Local_Side ticked", "", StoreSwitch<&O::localSide>},
        {"--delimiter", "TEXT", "Option_Delimiter",
         QuotedList(std::span(kDelimiterCaptions).first<kFixedDelimiterCount>()) +
             " (default \"Tab\"), one other character, or column "
             "widths such as 4,3,2",
         StoreText<&O::delimiter>},
        {"--separate-consecutive", "", "Check_Delimiter not ticked", "",
         StoreSwitch<&O::separateConsecutive>},
        {"--start-line", "N", "Combo_import_line",
         "1 to " + std::to_string(kLastPreviewLine) + "; default 1", StoreStartLine},
        {"--role", "NAME=COLUMN", "the role menus of the preview",
         "NAME as the header shows it (Longitude, Latitude, Grid Easting, Grid Northing, "
         "Separation, Code, Long Degrees, ...), COLUMN the preview column; repeatable",
         StoreRole, true},
        {"--band", "N", "(none: the window reads band 1)",
         "the band of a raster file to read, from 1; default 1", StoreBand},
        {"--output", "PATH", "the output file proposal",
         "default: the input file's name with the extension UDM", StoreText<&O::output>},
        {"--overwrite", "", "\"Yes\" to the overwrite question",
         "default: an existing output file is kept", StoreSwitch<&O::overwrite>},
        {"--help", "", "", "prints this table", StoreSwitch<&O::help>},
        {"--version", "", "", "prints the version and whether raster grids are read",
         StoreSwitch<&O::version>},
    };
    return specs;
}

// Separates a stray word, which lacks the leading "--", from a misspelt option, so that each gets
// its own message. Names must match in full; abbreviations and the form --name=value are unknown
// options.
const OptionSpec& SpecOf(const std::string& name) {
    if (!name.starts_with("--")) throw OptionError("unexpected argument \"" + name + "\"");
    for (const OptionSpec& spec : Specs()) {
        if (spec.name == name) return spec;
    }
    throw OptionError("unknown option \"" + name + "\"; --help lists the options");
}

// The widths include the gap after the text. The longest control text, that of --exclude-code, has
// 42 characters and just fits into 44 with two spaces.
constexpr std::size_t kOptionWidth = 34;
constexpr std::size_t kControlWidth = 44;

// Text too long for its column pushes the rest of the row to the right instead of being cut: 40
// characters at width 34 become 42, so two spaces still separate the columns.
std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size() + 2), ' ');
    return text;
}

std::string HelpRow(const OptionSpec& spec) {
    std::string option = spec.name + (spec.argument.empty() ? "" : " " + spec.argument);
    std::string row =
        Padded(option, kOptionWidth) + Padded(spec.control, kControlWidth) + spec.values;
    // Switches such as --local-side have no values text, which would leave the padding at the end
    // of the row.
    row.erase(row.find_last_not_of(' ') + 1);
    return row + '\n';
}

}  // namespace

ImportOptions ParseOptions(const std::vector<std::string>& arguments) {
    ImportOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const OptionSpec& spec = SpecOf(arguments[i]);
        // Switches are not entered in `given`, so repeating one is harmless: it sets the same flag
        // again.
        if (spec.argument.empty()) {
            spec.store(options, {});
            continue;
        }
        if (i + 1 == arguments.size()) throw OptionError(spec.name + " needs a value");
        // The name is inserted before `repeatable` is looked at, so a second --role passes while a
        // second --file is refused.
        if (!given.insert(spec.name).second && !spec.repeatable) {
            throw OptionError(spec.name + " is given twice");
        }
        // The next argument is taken as the value whatever it looks like: in "--file --help" the
        // path is "--help" and no help is asked for. The increment keeps the loop from reading the
        // value as an option.
        spec.store(options, arguments[++i]);
    }
    return options;
}

// The heading goes through the same padding as the rows, so a changed width moves both together.
std::string HelpText() {
    std::string text =
        "Usage: brivane-import --file PATH [option ...]\n"
        "Turns a geoid model table into a model file for Undix, as the Brivane window does,\n"
        "and writes Undix.INI into the working folder.\n\n";
    text += Padded("Option", kOptionWidth) + Padded("Window control", kControlWidth) + "Values\n";
    for (const OptionSpec& spec : Specs()) text += HelpRow(spec);
    text +=
        "\nExit status: 0 the model file and Undix.INI were written; 1 the import failed (the\n"
        "message says why); 2 a refused option.\n";
    return text;
}

}  // namespace brivane::cli
