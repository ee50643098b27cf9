// A model file written row by row: the head, then each grid row's values as
// the caller's row source hands them over, the checksum last. It goes
// through an AtomicFile, so it appears complete under its name or not at all,
// and holds one row in memory, whatever the grid's size.
#pragma once

#include <cstdint>

#include "cardelle.h"
#include "model_description.hpp"

namespace cardelle {

// Writes `model` to `outputFile`, with `offset` as the base value and the
// separations of its rows from `source`; a CARDELLE_ code.
std::int32_t StreamModelFile(const char* outputFile, const ModelDescription& model, double offset,
                             CardelleRowSource source, void* context);

}  // namespace cardelle
