#include "stop_signals.hpp"

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void (*earlierInt)(int) = SIG_DFL;
void (*earlierTerm)(int) = SIG_DFL;

// Windows puts the default back before calling a handler: a second Ctrl+C
// ends the process at once.
extern "C" void NoteStop(int) {
    stopRequested = 1;
}

}  // namespace

void CatchStopSignals() {
    earlierInt = std::signal(SIGINT, NoteStop);
    earlierTerm = std::signal(SIGTERM, NoteStop);
}

void ReleaseStopSignals() {
    std::signal(SIGINT, earlierInt);
    std::signal(SIGTERM, earlierTerm);
}

bool StopRequested() {
    return stopRequested != 0;
}

}  // namespace platform
