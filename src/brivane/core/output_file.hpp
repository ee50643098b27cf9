// Settling the name of the model file before it is written: a new name is
// taken when its folder takes files (nothing is created under it yet), an
// existing ordinary file is overwritten only when the user agrees, read-only, hidden and system
// files are refused, and in every other case the user picks a name in the save dialog, which is
// checked the same way.
#pragma once

#include <string>
#include <vector>

#include "user_interface.hpp"

namespace brivane {

// Returns 0 with `name` ready to be written, or 1 when the user cancelled the
// save dialog. A file name the calculator could not read back from its
// configuration (a blank, "=", a control character) is refused, naming the
// character, before anything is written; so is a name that is one of the
// files the import reads, `inputs`.
int ChooseOutputFile(std::string& name, UserInterface& ui,
                     const std::vector<std::string>& inputs = {});

}  // namespace brivane
