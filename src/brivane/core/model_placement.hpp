// Where the import leaves the model and the calculator's configuration, told
// to the user after the import: the calculator reads Undix.INI in its own
// folder and the model named there beside it, so a model written elsewhere
// must be copied there before the calculator can find it.
#pragma once

#include <string>
#include <vector>

namespace brivane {

struct ModelPlacement {
    std::string model;   // the model file, as a full path
    std::string config;  // Undix.INI in the working folder, as a full path
    bool apart = false;  // the model is not in the folder of Undix.INI
};

// The places for `modelFile`, with Undix.INI in the current working folder.
ModelPlacement PlaceOfModel(const std::string& modelFile);

// The lines that tell the user: both places, and when they are apart, that
// the model must be copied beside Undix.INI.
std::vector<std::string> PlacementLines(const ModelPlacement& placement);

}  // namespace brivane
