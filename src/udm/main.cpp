// udm: describes a geoid model file (udm info), writes it as a raster for GIS
// and PROJ users (udm export), and gives the separation at points (udm at).
#include <iostream>
#include <string>
#include <vector>

#include "file_access.hpp"
#include "udm_run.hpp"

int main(int argc, char** argv) {
    // A file-size limit is then a write error the export reports.
    platform::FailWritesBeyondSizeLimit();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return udm::RunUdm(arguments, std::cin, std::cout, std::cerr);
}
