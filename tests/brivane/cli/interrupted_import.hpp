// brivane-import stopped by SIGINT and SIGTERM at chosen moments of its work.
#pragma once

#ifndef _WIN32
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace testing_support {

struct StopMoment {
    const char* when;
    // Whether the model may already be in place then, so that the run completes.
    bool mayComplete;
    // Whether to send the signal now, from the folder and standard error so far.
    std::function<bool(const TempFolder&, const std::string& err)> due;
};

// For each signal and moment, in a fresh folder with the input `writeInput`
// writes and an older Undix.INI: the run stops before the model is in place
// (exit 1, a message saying so, nothing on standard output, the folder as it
// was) or, once the writer has put it there, completes and says so (exit 0,
// model.UDM beside the input, Undix.INI replaced); never anything between.
void ExpectSignalsStopOrComplete(const std::function<void(const TempFolder&)>& writeInput,
                                 const std::vector<std::string>& arguments,
                                 std::span<const StopMoment> moments);

}  // namespace testing_support
#endif
