#include "stop_signals.hpp"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t stopRequested = 0;
struct sigaction earlier[2];

// A second interrupt takes the default way: the process ends at once.
extern "C" void NoteStop(int number) {
    if (stopRequested != 0) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(number, &byDefault, nullptr);
        raise(number);  // delivered as the handler returns
        return;
    }
    stopRequested = 1;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction noting {};
    noting.sa_handler = NoteStop;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = 0;  // no SA_RESTART: a waiting call returns with EINTR
    for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &noting, &earlier[i]);
}

void ReleaseStopSignals() {
    for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &earlier[i], nullptr);
}

bool StopRequested() {
    return stopRequested != 0;
}

}  // namespace platform
