// A model file read as the calculator reads it, with the fields its loader
// reads past, all from one open file; or the reason the calculator refuses it.
#pragma once

#include <string>
#include <variant>

#include "model_file.hpp"

namespace udm {

using Ellipsoid = model_format::EllipsoidFields;
// The fields the loader reads past: flags, ellipsoid, units code, the
// checksum field and the lengths.
using StoredHeader = undix::ModelFileFields;

struct ReadModel {
    undix::ModelGrid grid;
    StoredHeader header;
};

struct Refusal {
    std::string reason;
};

std::variant<ReadModel, Refusal> ReadModelFile(const std::string& path);

// For a file another program rewrote in place while it was being read.
Refusal ChangedWhileRead();

}  // namespace udm
