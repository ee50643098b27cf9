// Numbers put into text as printf puts them, for the texts udm writes.
#pragma once

#include <string>

namespace udm {

// At most 511 characters: udm's texts format a few numbers at a time.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace udm
