// brivane-import: the import of Brivane from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cardelle_binding.hpp"
#include "file_access.hpp"
#include "import_run.hpp"
#include "stop_signals.hpp"

int main(int argc, char** argv) {
    platform::CatchStopSignals();
    // A file-size limit is then the writer's "could not be written", not a
    // silent end with a cut temporary file.
    platform::FailWritesBeyondSizeLimit();
    brivane::CardelleBinding writer;
    return brivane::cli::RunImport(std::vector<std::string>(argv + 1, argv + argc), writer,
                                   std::cout, std::cerr);
}
