// Interrupts (SIGINT, SIGTERM) of brivane-import: caught and held as a stop
// request, so that the import stops at its next step and removes what it
// created, instead of dying with a half-written model beside the user's.
#pragma once

namespace brivane::cli {

// From now on an interrupt is only noted.
void CatchInterrupts();

// Whether an interrupt came since CatchInterrupts.
bool InterruptRequested();

}  // namespace brivane::cli
