// Ctrl+C and SIGTERM as a request to stop: a program that writes files stops
// at its next step and removes what it created, instead of dying with a
// half-written file beside the user's.
#pragma once

namespace platform {

// From now on, until ReleaseStopSignals, an interrupt (SIGINT, SIGTERM) is
// only noted. The handlers do not restart the call they interrupt, so that
// an open() or read() that waits (a pipe, a slow disk) returns at once; a
// second interrupt while a stop is pending ends the process at once, as the
// default would (for a wait that still cannot be interrupted).
void CatchStopSignals();

// The handlers from before CatchStopSignals again.
void ReleaseStopSignals();

// Whether an interrupt came since CatchStopSignals (it stays noted).
bool StopRequested();

// CatchStopSignals while alive.
class StopSignalsCaught {
  public:
    StopSignalsCaught() { CatchStopSignals(); }
    ~StopSignalsCaught() { ReleaseStopSignals(); }
    StopSignalsCaught(const StopSignalsCaught&) = delete;
    StopSignalsCaught& operator=(const StopSignalsCaught&) = delete;
};

}  // namespace platform
