/*
 * Turns SIGINT and SIGTERM into a flag that other code polls; the handler does nothing but one
 * store.
 */
#include "interrupts.hpp"

#include <csignal>

namespace brivane::cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void NoteInterrupt(int) {
    interrupted = 1;
}

}  // namespace

void CatchInterrupts() {
    std::signal(SIGINT, NoteInterrupt);
    std::signal(SIGTERM, NoteInterrupt);
}

bool InterruptRequested() {
    return interrupted != 0;
}

}  // namespace brivane::cli
