// A property a fuzz target asserts: when it does not hold, the target says
// which and aborts, so that libFuzzer keeps the input as a crash.
#pragma once

namespace fuzz {

// Aborts, naming `property`, unless `holds`. Unlike assert it stays on in
// builds with NDEBUG.
void Require(bool holds, const char* property);

}  // namespace fuzz
