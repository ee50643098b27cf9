// Settling the name of the model file before it is written: a new file is
// created at once, an existing ordinary file is overwritten only when the user
// agrees, read-only, hidden and system files are refused, and in every other
// case the user picks a name in the save dialog, which is checked the same way.
#pragma once

#include <string>

#include "user_interface.hpp"

namespace brivane {

// Returns 0 with `name` ready to be written (a file it created is left in
// place, empty, and `created` set), or 1 when the user cancelled the save
// dialog. A file name with a blank is refused: the calculator's configuration
// reads a name only up to its first blank.
int ChooseOutputFile(std::string& name, UserInterface& ui, bool* created = nullptr);

}  // namespace brivane
