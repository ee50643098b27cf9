// What the windows of one run of the program share: the import's state, the
// settings the main window holds, and the writer library.
#pragma once

#include "cardelle_binding.hpp"
#include "column_roles.hpp"
#include "main_window_record.hpp"
#include "shared_state.hpp"

namespace brivane {

struct BrivaneContext {
    SharedState state;
    WindowSettings settings;
    CardelleBinding writer;
};

}  // namespace brivane
