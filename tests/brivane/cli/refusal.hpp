// The refusal an action of the command line throws, for tests.
#pragma once

#include <string>

#include "option_error.hpp"

namespace brivane::cli {

// The message of the OptionError `action` throws, or "" when it throws none.
template <typename Action>
std::string RefusalOf(Action action) {
    try {
        action();
    } catch (const OptionError& error) {
        return error.what();
    }
    return "";
}

}  // namespace brivane::cli
