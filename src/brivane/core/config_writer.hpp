// Undix.INI, the calculator's configuration, written so that the calculator
// uses the new model.
#pragma once

#include <string>

namespace brivane {

// The file's name, created in the current working folder.
constexpr char kCalculatorConfigName[] = "Undix.INI";

// Writes the ten lines of the configuration (CR LF line ends): the model's
// file name without its folder, the language, and the method number of the
// interpolation caption as the calculator numbers its methods ("4 Points" 1,
// "16 Points" 2, "9 Points" 4; any other text as it is). Returns false when
// the file cannot be written.
bool WriteCalculatorConfig(const std::string& modelFile, const std::string& language,
                           const std::string& interpolation);

}  // namespace brivane
