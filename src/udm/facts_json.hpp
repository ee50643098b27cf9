// `udm info --json` for programs: the same facts under fixed keys, always all
// of them (null where a fact does not apply), in a fixed order.
#pragma once

#include <ostream>
#include <string>

#include "model_facts.hpp"

namespace udm {

void PrintFactsJson(std::ostream& out, const std::string& path, const ModelFacts& facts);

// {"file": ..., "accepted": false, "reason": ...}
void PrintRefusalJson(std::ostream& out, const std::string& path, const Refusal& refusal);

}  // namespace udm
