// `udm info` for people: one fact per line, labels in one aligned column.
#pragma once

#include <ostream>
#include <string>

#include "model_facts.hpp"

namespace udm {

void PrintFactsText(std::ostream& out, const std::string& path, const ModelFacts& facts);

}  // namespace udm
