// Starts a program the way the office program starts the calculator: in a
// given working folder, without arguments besides its own path.
#pragma once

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
#endif

struct CapturedRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;      // standard output
    std::string err;      // standard error
};

// Runs `program` with `arguments` in `folder`, keeping what it writes to
// standard output and standard error apart.
CapturedRun RunProgramWithArguments(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& arguments);

}  // namespace testing_support
