// Keeps a mapped file that another program cuts short from ending this one.
// Touching a page of a mapping beyond the file's new end raises SIGBUS; for
// the ranges registered here, the handler puts zeros in place of that page
// and every later one of the range, in one mapping, and notes the loss, so that the reader runs on
// and can be told afterwards that what it read is not the file.
#pragma once

#include <cstddef>

namespace platform::posix {

// Registers [start, start + length); returns the range's number, or -1 when
// all places are taken (the caller then does without a mapping).
int GuardMappedRange(const void* start, std::size_t length);

// Ends the guard of a range before it is unmapped.
void ReleaseMappedRange(int range);

// True when a page of the range was missing and read as zeros.
bool MappedRangeLost(int range);

}  // namespace platform::posix
