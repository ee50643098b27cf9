// An option the program refuses: its message says which option and why.
#pragma once

#include <stdexcept>
#include <string>

namespace brivane::cli {

class OptionError : public std::runtime_error {
  public:
    explicit OptionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace brivane::cli
