// Undix: geoid separations for the points of INPUT.USR, from the model file
// named in the configuration file. Takes no options and prints nothing.
#include "run_driver.hpp"

int main(int argc, char** argv) {
    return undix::RunUndix(argc > 0 && argv[0] != nullptr ? argv[0] : "");
}
