// Starts a program the way the office program starts the calculator: in a
// given working folder, without arguments besides its own path.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string console;  // everything it wrote to standard output and error
};

ProgramRun RunProgramIn(const std::string& folder, const std::string& program);

#ifndef _WIN32
// Runs `program` in `folder` after removing that folder, so that the program
// has no working folder it can name (Windows never lets a working folder go).
ProgramRun RunProgramInRemovedFolder(const std::string& folder, const std::string& program);

// Limits a run gets from its system: a program that runs longer than
// `seconds` is ended (SIGALRM); a write beyond `fileSizeBytes` fails or
// raises SIGXFSZ; memory beyond `addressSpaceBytes` cannot be had, nor
// writable memory of its own beyond `dataBytes` (which, unlike the address
// space, leaves out the shared libraries a program maps, GDAL's among them).
struct RunLimits {
    unsigned seconds = 60;
    long long fileSizeBytes = -1;      // -1: no limit
    long long addressSpaceBytes = -1;  // -1: no limit
    long long dataBytes = -1;          // -1: no limit
};
ProgramRun RunProgramUnderLimits(const std::string& folder, const std::string& program,
                                 const RunLimits& limits);

// Runs `program` in `folder` and does `interfere(processId)` once, as soon as
// `due()` holds (asked every millisecond), then waits for the program's end.
struct InterferedRun {
    bool interfered = false;  // false when the program ended first
    int exitStatus = -1;      // -1 when the program did not exit normally
    int signal = 0;           // the signal that ended it, if one did
};
InterferedRun RunProgramInterfered(const std::string& folder, const std::string& program,
                                   const std::function<bool()>& due,
                                   const std::function<void(int processId)>& interfere);

// Runs `program` in `folder` and kills it (SIGKILL) as soon as `due()` holds,
// asked every millisecond. True when it was killed before it ended.
bool RunProgramKilledWhen(const std::string& folder, const std::string& program,
                          const std::function<bool()>& due);
#endif

struct CapturedRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;      // standard output
    std::string err;      // standard error
    bool signalSent = false;
};

// Runs `program` with `arguments` in `folder`, keeping what it writes to
// standard output and standard error apart.
CapturedRun RunProgramWithArguments(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& arguments);

#ifndef _WIN32
// How a run with arguments is held: the limits it gets, and a signal sent to
// it once, as soon as `signalWhen` holds for its standard error so far
// (asked every millisecond).
struct RunControl {
    RunLimits limits;
    int signal = 0;  // 0: none
    std::function<bool(const std::string& errSoFar)> signalWhen;
};
CapturedRun RunProgramControlled(const std::string& folder, const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const RunControl& control);
#endif

}  // namespace testing_support
