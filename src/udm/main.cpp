// udm: describes a geoid model file (udm info), writes it as a raster for GIS
// and PROJ users (udm export), and gives the separation at points (udm at).
#include <iostream>
#include <string>
#include <vector>

#include "udm_run.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return udm::RunUdm(arguments, std::cin, std::cout, std::cerr);
}
