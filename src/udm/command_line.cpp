/*
 * Turns the arguments of udm into a Command, or into a UsageError whose message tells what is
 * wrong. ParseCommandLine picks the action from the first argument, and Split then runs
 * ReadArgument over the rest, which stores option values in the Command and gathers everything
 * else as operands. Once all arguments are read, the operands are counted and given their meaning,
 * so options may stand before, between or after them. No file is opened here.
 */
#include "command_line.hpp"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace udm {

// Kept in step by hand with the options ReadArgument knows and the method names AtCommand accepts;
// nothing derives one from the other.
const char kUsage[] =
    "Usage: udm info FILE [--json]\n"
    "       udm export FILE OUTPUT [--format NAME] [--crs CRS] [--target-crs CRS]\n"
    "                  [--copyright TEXT]\n"
    "       udm at FILE [LAT LON ...] [--method NAME] [--json]\n"
    "       udm --version\n"
    "       udm --help\n"
    "\n"
    "info    describes a model file (*.UDM) as Undix reads it; --json for programs\n"
    "export  writes the model as a raster of separations in metres through GDAL;\n"
    "        the format follows OUTPUT's extension (.tif GeoTIFF, .gtx GTX) or\n"
    "        --format, a GDAL driver name; --crs gives the CRS of the nodes (EPSG:4258,\n"
    "        WKT or a PROJ string): a geographic one for a geographical model, a\n"
    "        projected one for a grid model (which has none by itself);\n"
    "        --target-crs the vertical CRS of the heights (EPSG:5709); --copyright\n"
    "        the terms a GeoTIFF carries. A GeoTIFF is written as PROJ's grids are.\n"
    "at      the separation N in metres at each point, as Undix computes it: LAT LON\n"
    "        in decimal degrees (52.3731 4.8922) or degrees, minutes and seconds with a\n"
    "        hemisphere letter (52d22'23.1\"N 4d53'32\"E); for a grid model EASTING\n"
    "        NORTHING in metres. Without points, one point a line from standard input.\n"
    "        --method bilinear (default), bicubic, reciprocal or biquadratic; \"no value\"\n"
    "        where Undix writes 32767.000\n"
    "--version  the version, and whether this udm writes rasters (export)\n"
    "--help     this text\n"
    "\n"
    "Exit status: 0 done; 1 the file is refused or cannot be exported; 2 a wrong\n"
    "command line or point; 3 (info) the file is read but fails an integrity check.\n";

namespace {

// What Split has gathered so far: operands in the order typed, not yet told apart as model, output
// or coordinates, and the command with its action and options set.
struct Parsed {
    std::vector<std::string> operands;
    Command command;
};

// No leaves the argument for the next test; MissingValue is an option that ends the command line
// without its value.
enum class Match { No, Yes, MissingValue };

// Matches "--name VALUE" or "--name=VALUE" at arguments[i], moving i past the value.
Match TakeOption(std::span<const std::string> arguments, std::size_t& i, const std::string& name,
                 std::string& value) {
    const std::string& argument = arguments[i];
    // The search is held to position 0, so "--crs=EPSG:4258" matches "--crs" while
    // "--target-crs=EPSG:5709" does not. An empty value, as in "--crs=", counts as given.
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        return Match::Yes;
    }
    if (argument != name) return Match::No;
    if (i + 1 >= arguments.size()) return Match::MissingValue;
    // The next argument is taken as the value whatever it begins with. Moving i here keeps Split
    // from reading that value again as an operand.
    value = arguments[++i];
    return Match::Yes;
}

// Reads the argument at i (and an option's value after it) into `parsed`.
std::optional<UsageError> ReadArgument(std::span<const std::string> arguments, std::size_t& i,
                                       Parsed& parsed) {
    Command& command = parsed.command;
    const std::string& argument = arguments[i];
    // For an export "--json" falls through to the test for unknown options below.
    if ((command.action == Action::Info || command.action == Action::At) && argument == "--json") {
        command.json = true;
        return std::nullopt;
    }
    if (command.action == Action::At) {
        Match match = TakeOption(arguments, i, "--method", command.method);
        if (match == Match::MissingValue) return UsageError{"--method needs a value"};
        if (match == Match::Yes) return std::nullopt;
    }
    if (command.action == Action::Export) {
        // The pairs hold pointers into `command`, so writing through the copied pair still sets
        // the command's own field.
        for (auto [name, value] :
             {std::pair{"--format", &command.format}, std::pair{"--crs", &command.crs},
              std::pair{"--target-crs", &command.targetCrs},
              std::pair{"--copyright", &command.copyright}}) {
            Match match = TakeOption(arguments, i, name, *value);
            if (match == Match::MissingValue)
                return UsageError{std::string(name) + " needs a value"};
            if (match == Match::Yes) return std::nullopt;
        }
    }
    // A negative number is a coordinate of `at`, not an option.
    bool number = argument.size() > 1 &&
                  (std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
    // With `at`, "-4.5" and "-.5" become operands, while "-x" is refused; with `info` or `export`,
    // "-4.5" is refused too. A lone "-" is an operand for each of the three.
    if (argument.size() > 1 && argument[0] == '-' && !(command.action == Action::At && number)) {
        return UsageError{"unknown option " + argument};
    }
    parsed.operands.push_back(argument);
    return std::nullopt;
}

std::variant<Parsed, UsageError> Split(std::span<const std::string> arguments, Action action) {
    Parsed parsed;
    parsed.command.action = action;
    // Starts at 1, past the command's name. The action has to be set before this loop, as
    // ReadArgument decides by it which options exist.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (auto error = ReadArgument(arguments, i, parsed)) return *error;
    }
    return parsed;
}

std::variant<Command, UsageError> AtCommand(Parsed& parsed) {
    std::vector<std::string>& operands = parsed.operands;
    if (operands.empty()) return UsageError{"at takes a model file and points"};
    // The model file and two coordinates a point make an odd count: 1 operand is the file alone, 3
    // are the file and one point. An even count has half a point.
    if (operands.size() % 2 == 0) return UsageError{"at takes two coordinates a point"};
    const std::string& method = parsed.command.method;
    // Checked after all arguments are read, so a repeated --method is judged by its last value.
    if (method != "bilinear" && method != "bicubic" && method != "reciprocal" &&
        method != "biquadratic") {
        return UsageError{"--method takes bilinear, bicubic, reciprocal or biquadratic, not " +
                          method};
    }
    parsed.command.model = operands[0];
    // With the file as the one operand this leaves the list empty, the sign that points come from
    // standard input.
    parsed.command.coordinates.assign(operands.begin() + 1, operands.end());
    return parsed.command;
}

}  // namespace

std::variant<Command, UsageError> ParseCommandLine(std::span<const std::string> arguments) {
    if (arguments.empty()) return UsageError{"no command given"};
    const std::string& name = arguments[0];
    // A default Command already has the action Help; whatever follows the word is ignored.
    if (name == "--help" || name == "-h" || name == "help") return Command{};
    // With further arguments "--version" goes on to the test below and is reported as an unknown
    // command.
    if (name == "--version" && arguments.size() == 1) {
        Command version;
        version.action = Action::Version;
        return version;
    }
    if (name != "info" && name != "export" && name != "at") {
        return UsageError{"unknown command " + name};
    }
    // The test above has let through three names, so what is neither info nor export is at.
    Action action = name == "info" ? Action::Info : name == "export" ? Action::Export : Action::At;
    auto split = Split(arguments, action);
    if (auto* error = std::get_if<UsageError>(&split)) return *error;
    Parsed& parsed = std::get<Parsed>(split);
    if (action == Action::At) return AtCommand(parsed);
    // `at` has returned by now; info wants the model, export the model and the output.
    std::size_t wanted = action == Action::Info ? 1 : 2;
    if (parsed.operands.size() != wanted) {
        return UsageError{name + (action == Action::Info
                                      ? " takes one model file"
                                      : " takes a model file and an output file")};
    }
    parsed.command.model = parsed.operands[0];
    if (action == Action::Export) parsed.command.output = parsed.operands[1];
    return parsed.command;
}

}  // namespace udm
