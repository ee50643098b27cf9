#include "command_line.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace udm {

const char kUsage[] =
    "Usage: udm info FILE [--json]\n"
    "       udm export FILE OUTPUT [--format NAME] [--crs CRS]\n"
    "       udm --version\n"
    "\n"
    "info    describes a model file (*.UDM) as Undix reads it; --json for programs\n"
    "export  writes the model as a raster of separations in metres through GDAL;\n"
    "        the format follows OUTPUT's extension (.tif GeoTIFF, .gtx GTX) or\n"
    "        --format, a GDAL driver name; --crs gives the CRS (EPSG:28992, WKT or\n"
    "        a PROJ string), which a grid model has none of by itself\n"
    "\n"
    "Exit status: 0 done; 1 the file is refused or cannot be exported; 2 a wrong\n"
    "command line; 3 (info) the file is read but fails an integrity check.\n";

namespace {

struct Parsed {
    std::vector<std::string> operands;
    Command command;
};

enum class Match { No, Yes, MissingValue };

// Matches "--name VALUE" or "--name=VALUE" at arguments[i], moving i past the value.
Match TakeOption(std::span<const std::string> arguments, std::size_t& i, const std::string& name,
                 std::string& value) {
    const std::string& argument = arguments[i];
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        return Match::Yes;
    }
    if (argument != name) return Match::No;
    if (i + 1 >= arguments.size()) return Match::MissingValue;
    value = arguments[++i];
    return Match::Yes;
}

// Reads the argument at i (and an option's value after it) into `parsed`.
std::optional<UsageError> ReadArgument(std::span<const std::string> arguments, std::size_t& i,
                                       Parsed& parsed) {
    Command& command = parsed.command;
    const std::string& argument = arguments[i];
    if (command.action == Action::Info && argument == "--json") {
        command.json = true;
        return std::nullopt;
    }
    if (command.action == Action::Export) {
        for (auto [name, value] :
             {std::pair{"--format", &command.format}, std::pair{"--crs", &command.crs}}) {
            Match match = TakeOption(arguments, i, name, *value);
            if (match == Match::MissingValue)
                return UsageError{std::string(name) + " needs a value"};
            if (match == Match::Yes) return std::nullopt;
        }
    }
    if (argument.size() > 1 && argument[0] == '-') return UsageError{"unknown option " + argument};
    parsed.operands.push_back(argument);
    return std::nullopt;
}

std::variant<Parsed, UsageError> Split(std::span<const std::string> arguments, Action action) {
    Parsed parsed;
    parsed.command.action = action;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (auto error = ReadArgument(arguments, i, parsed)) return *error;
    }
    return parsed;
}

}  // namespace

std::variant<Command, UsageError> ParseCommandLine(std::span<const std::string> arguments) {
    if (arguments.empty()) return UsageError{"no command given"};
    const std::string& name = arguments[0];
    if (name == "--help" || name == "-h" || name == "help") return Command{};
    if (name == "--version" && arguments.size() == 1) {
        Command version;
        version.action = Action::Version;
        return version;
    }
    if (name != "info" && name != "export") return UsageError{"unknown command " + name};
    Action action = name == "info" ? Action::Info : Action::Export;
    auto split = Split(arguments, action);
    if (auto* error = std::get_if<UsageError>(&split)) return *error;
    Parsed& parsed = std::get<Parsed>(split);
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
