// An older output's side files that GDAL would read with a new one: a
// projection file, an .aux.xml of statistics, a world file left by an
// earlier export under the same name would be taken for the new file's own.
#pragma once

#include <string>
#include <vector>

#include "staged_output.hpp"

namespace udm {

// The names (without folder) of the files beside `output` that GDAL reads as
// side files of the export staged in `staged` and that the export does not
// write itself. Found by showing GDAL the staged output with those files
// beside it, as it would see the new output in place.
std::vector<std::string> OlderSideFiles(const StagedOutput& staged, const std::string& output);

}  // namespace udm
