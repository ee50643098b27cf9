#include "run_program.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace testing_support {

namespace {

ProgramRun Run(const std::string& folder, const std::string& program, bool removeFolder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (removeFolder && rmdir(folder.c_str()) != 0) _exit(126);
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execv(program.c_str(), argv);
        _exit(125);
    }
    close(pipeEnds[1]);
    ProgramRun run;
    std::array<char, 4096> chunk;
    for (ssize_t got; (got = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;) {
        run.console.append(chunk.data(), static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace

ProgramRun RunProgramIn(const std::string& folder, const std::string& program) {
    return Run(folder, program, false);
}

ProgramRun RunProgramInRemovedFolder(const std::string& folder, const std::string& program) {
    return Run(folder, program, true);
}

}  // namespace testing_support
