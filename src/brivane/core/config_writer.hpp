// Undix.INI, the calculator's configuration, written so that the calculator
// uses the new model.
#pragma once

#include <optional>
#include <string>

#include "atomic_file.hpp"

namespace brivane {

// The file's name, created in the current working folder.
constexpr char kCalculatorConfigName[] = "Undix.INI";

// Why the calculator could not read the model's file name `fileName` (no
// folder) back from the configuration, as a message naming the character at
// fault: it takes a value up to the first blank or "=", and a control
// character would end or bend its line. Nothing when the name reads back.
std::optional<std::string> UnreadableModelName(const std::string& fileName);

// The configuration written before the model it names is put in place, and
// put in place itself after: a working folder that takes no files, or an
// Undix.INI that is a folder, shows before any model is replaced.
class CalculatorConfig {
  public:
    // Writes the ten lines of the configuration (CR LF line ends) to a
    // temporary file in the working folder, flushed to the disk: the model's
    // file name without its folder, the language, and the method number of
    // the interpolation caption as the calculator numbers its methods ("4
    // Points" 1, "16 Points" 2, "9 Points" 4; any other text as it is).
    // False when it cannot be written or could not be put in place.
    bool Prepare(const std::string& modelFile, const std::string& language,
                 const std::string& interpolation);
    // Renames it onto Undix.INI; false when that fails (the older
    // configuration stays).
    bool PutInPlace();

  private:
    platform::AtomicFile file_;
};

// Prepare and PutInPlace at once; false when the file cannot be written.
bool WriteCalculatorConfig(const std::string& modelFile, const std::string& language,
                           const std::string& interpolation);

}  // namespace brivane
