// One run of udm: the command line in, the report out, the exit status back.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace udm {

constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;  // the calculator refuses the file, or export failed
constexpr int kExitUsage = 2;    // a wrong command line
constexpr int kExitDamaged = 3;  // info: read, but an integrity check fails

// `arguments` without the program's own name; `in` gives `at` its points
// when the command line has none.
int RunUdm(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace udm
