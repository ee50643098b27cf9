// A loaded model's values as a list, to compare with the values written.
#pragma once

#include <cstdint>
#include <vector>

#include "model_values.hpp"

namespace testing_support {

inline std::vector<std::int16_t> ValuesOf(const undix::ModelValues& values) {
    std::vector<std::int16_t> list;
    for (std::size_t i = 0; i < values.size(); ++i) list.push_back(values[i]);
    return list;
}

}  // namespace testing_support
