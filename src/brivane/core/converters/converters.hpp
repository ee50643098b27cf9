// The national model converters, one per file layout. Each has the form of a
// model reader (ModelReader in pipeline.hpp) and follows the contract of
// converter_contract.hpp.
#pragma once

#include <string>

#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

#define BRIVANE_CONVERTER(name)                                                      \
    bool name(SharedState& state, const WindowSettings& settings, UserInterface& ui, \
              const std::string& path, double& offset, int& unitsCode)

BRIVANE_CONVERTER(ConvertFileGR);           // "Catalunya GR file"
BRIVANE_CONVERTER(Convert_File_Italy);      // "Italy"
BRIVANE_CONVERTER(ConvertFileLaReunion);    // "La Reunion"
BRIVANE_CONVERTER(ConvertFileNorway);       // "Norway", "Norway 2010_NN2000"
BRIVANE_CONVERTER(ConvertFileNetherlands);  // "Netherlands"
BRIVANE_CONVERTER(ConvertFileSwitzerland);  // "Switzerland"
BRIVANE_CONVERTER(ConvertFilePoland);       // "Poland PL_Geoid_2011"
BRIVANE_CONVERTER(ConvertFileRaster);       // "Raster grid", in builds with GDAL

#undef BRIVANE_CONVERTER

}  // namespace brivane
