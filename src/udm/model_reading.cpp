#include "model_reading.hpp"

#include "report_codes.hpp"

namespace udm {

namespace {

std::string RefusalReason(int loadResult) {
    switch (loadResult) {
        case undix::kModelNotOpened: return "the file cannot be opened";
        case undix::kNoCoordinateBlock:
            return "the flags name neither coordinate block (Undix ends without any output)";
        default: return "the file is not a readable model";
    }
}

}  // namespace

std::variant<ReadModel, Refusal> ReadModelFile(const std::string& path) {
    ReadModel model;
    int result = undix::LoadModel(path, model.grid);
    if (result != 0) return Refusal{RefusalReason(result)};
    std::optional<StoredHeader> header = ReadStoredHeader(path);
    if (!header) return Refusal{"the file changed while it was read"};
    model.header = *header;
    return model;
}

}  // namespace udm
