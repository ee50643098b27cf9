// Undix with the model's values read whole into memory, as before they were
// mapped: what the benchmark compares the mapped calculator with. It reads
// UndixReadWhole.INI, its own name's configuration.
#include "model_values.hpp"
#include "run_driver.hpp"

int main(int argc, char** argv) {
    undix::ChooseValuesSource(undix::ValuesSource::ReadWhole);
    return undix::RunUndix(argc > 0 && argv[0] != nullptr ? argv[0] : "");
}
