// The command line of udm: "info FILE [--json]",
// "export FILE OUTPUT [--format NAME] [--crs CRS] [--target-crs CRS] [--copyright TEXT]",
// "at FILE [POINT ...] [--method NAME] [--json]", "--help" or "--version".
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace udm {

enum class Action { Info, Export, At, Help, Version };

struct Command {
    Action action = Action::Help;
    std::string model;                // the *.UDM file
    std::string output;               // export only
    bool json = false;                // info and at
    std::string format;               // export: a GDAL driver name; empty: from OUTPUT's extension
    std::string crs;                  // export: any definition GDAL accepts; empty: the model's own
    std::string method = "bilinear";  // at: bilinear, bicubic, reciprocal or biquadratic
    std::vector<std::string> coordinates;  // at: two per point; none: read standard input
    std::string targetCrs;                 // export: the vertical CRS; empty: none named
    std::string copyright;                 // export: the terms the file carries
};

struct UsageError {
    std::string message;
};

// `arguments` without the program's own name.
std::variant<Command, UsageError> ParseCommandLine(std::span<const std::string> arguments);

extern const char kUsage[];

}  // namespace udm
