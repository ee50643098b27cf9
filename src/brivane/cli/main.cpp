// brivane-import: the import of Brivane from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cardelle_binding.hpp"
#include "import_run.hpp"
#include "interrupts.hpp"

int main(int argc, char** argv) {
    brivane::cli::CatchInterrupts();
    brivane::CardelleBinding writer;
    return brivane::cli::RunImport(std::vector<std::string>(argv + 1, argv + argc), writer,
                                   std::cout, std::cerr);
}
