// One run of the separation calculator, from the program's own path to
// OUTPUT.USR or ERROR.TXT. Everything happens in the current working folder.
#pragma once

#include <string>
#include <string_view>

namespace undix {

// The configuration file's name for the program file `strFileApp`: its file
// name without the last extension, followed by ".INI".
std::string IniFileNameFor(std::string_view strFileApp);

// Runs the calculator; `strFileApp` is the program's own path. Returns the
// exit status, which is 0 after success and after every failure alike.
int RunUndix(std::string_view strFileApp);

}  // namespace undix
