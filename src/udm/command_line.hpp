// The command line of udm: "info FILE [--json]",
// "export FILE OUTPUT [--format NAME] [--crs CRS]", "--help" or "--version".
#pragma once

#include <span>
#include <string>
#include <variant>

namespace udm {

enum class Action { Info, Export, Help, Version };

struct Command {
    Action action = Action::Help;
    std::string model;   // the *.UDM file
    std::string output;  // export only
    bool json = false;   // info only
    std::string format;  // export: a GDAL driver name; empty: from OUTPUT's extension
    std::string crs;     // export: any definition GDAL accepts; empty: the model's own
};

struct UsageError {
    std::string message;
};

// `arguments` without the program's own name.
std::variant<Command, UsageError> ParseCommandLine(std::span<const std::string> arguments);

extern const char kUsage[];

}  // namespace udm
