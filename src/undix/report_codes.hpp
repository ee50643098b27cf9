// Internal failure codes of a run; code n becomes report 100 + n in ERROR.TXT.
#pragma once

namespace undix {

constexpr int kModelNotOpened = 1;    // report 101
constexpr int kInputNotOpened = 2;    // report 102
constexpr int kOutputNotCreated = 3;  // report 103
constexpr int kModelUnreadable = 4;   // report 104
constexpr int kNoWorkingFolder = 5;   // report 105
constexpr int kNoConfiguration = 6;   // report 106
constexpr int kInputNotPairs = 7;     // report 107

// A model that has neither coordinate block: the run ends without any report.
constexpr int kNoCoordinateBlock = -1;

}  // namespace undix
