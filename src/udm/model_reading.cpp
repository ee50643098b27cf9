#include "model_reading.hpp"

namespace udm {

std::variant<ReadModel, Refusal> ReadModelFile(const std::string& path) {
    ReadModel model;
    undix::ModelRefusal refusal = undix::LoadModel(path, model.grid);
    if (refusal != undix::ModelRefusal::None) return Refusal{undix::Describe(refusal)};
    std::optional<StoredHeader> header = ReadStoredHeader(path);
    if (!header) return Refusal{"the file changed while it was read"};
    model.header = *header;
    return model;
}

}  // namespace udm
