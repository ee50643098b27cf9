/*
 * Loads a model into a grid and its header fields together, or turns the loader's refusal code
 * into a readable reason.
 */
#include "model_reading.hpp"

namespace udm {

std::variant<ReadModel, Refusal> ReadModelFile(const std::string& path) {
    ReadModel model;
    undix::ModelRefusal refusal = undix::LoadModel(path, model.grid, &model.header);
    if (refusal != undix::ModelRefusal::None) return Refusal{undix::Describe(refusal)};
    return model;
}

Refusal ChangedWhileRead() {
    return Refusal{"the file changed while it was read"};
}

}  // namespace udm
