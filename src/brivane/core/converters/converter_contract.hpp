// What every national model converter shares: how it fails, how it reports a
// failure, its 16-bit counts, and the storage offset and
// units it derives from the range of separations read.
//
// A converter has the form of every model reader (see ModelReader in
// pipeline.hpp): it fills dPoints from the file, sets the offset and the units
// code, and returns true; or it reports its failure and returns false. Inside,
// a failure is thrown: FormatError for a file it cannot compute (error 10001,
// "Unable to compute the selected file"), any other exception for anything
// else ("Unhandler Error in <converter>" and the exception's text). Progress
// is shown with ShowReadProgress or ShowProgressPercent (numbers.hpp).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "numbers.hpp"
#include "shared_state.hpp"
#include "text_file.hpp"
#include "user_interface.hpp"

namespace brivane {

class FormatError : public std::runtime_error {
  public:
    FormatError() : std::runtime_error("Unable to compute the selected file") {}
};

// Thrown inside a converter when the user asked it to stop.
struct ConversionStopped {};

// Passes on the answer of a progress call (ShowReadProgress,
// ShowProgressPercent): throws ConversionStopped when the user asked to stop.
inline void StopIfAsked(bool goOn) {
    if (!goOn) throw ConversionStopped();
}

// Runs a converter's `body` under its `name`: returns what the body returns,
// or false after reporting a failure it threw (with ReportUnhandledError).
// Stopped by the user, it reports nothing and goes back to the main window.
// std::bad_alloc passes through to the caller, which says which file could
// not be read.
bool RunConverter(UserInterface& ui, const std::string& name, const std::function<bool()>& body);

// Opens the converter's text file; throws, naming the file, when it cannot.
void OpenConverterFile(TextFile& file, const std::string& path);

// A count for a 16-bit counter: `value` rounded halves to even; a count that
// does not fit 0 to 32767 (or is no number) is a format error.
std::int16_t Count16(double value);

// The storage `offset`, the midpoint of lowest and highest rounded down to a
// whole thousandth, and the `unitsCode`: 1 (millimetres) when highest lies at
// most 32 m above the offset, else 2 (centimetres). Any range is taken, one
// whose ends sum to 0 (from -7.5 to 7.5, all zeros) too: refusing a file from
// which no value was read is the converter's own check, since only it knows.
void ComputeOffsetAndUnits(double lowest, double highest, double& offset, int& unitsCode);

}  // namespace brivane
