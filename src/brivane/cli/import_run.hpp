// One run of the program: the options applied to the main window and the
// wizard pages, then the import, with the exit status it ends with.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model_writer.hpp"

namespace brivane::cli {

constexpr int kExitDone = 0;
constexpr int kExitImportFailed = 1;
constexpr int kExitBadOptions = 2;

// Runs the import the arguments describe, writing the model through
// `writer`; the results go to `out`, messages and progress to `err`.
int RunImport(const std::vector<std::string>& arguments, ModelWriter& writer, std::ostream& out,
              std::ostream& err);

}  // namespace brivane::cli
