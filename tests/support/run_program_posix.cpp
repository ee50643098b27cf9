#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "run_program.hpp"

namespace testing_support {

namespace {

void SetLimit(int resource, long long value) {
    if (value < 0) return;
    rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    if (setrlimit(resource, &limit) != 0) _exit(124);
}

ProgramRun Run(const std::string& folder, const std::string& program, bool removeFolder,
               const RunLimits& limits = {}) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (removeFolder && rmdir(folder.c_str()) != 0) _exit(126);
        SetLimit(RLIMIT_FSIZE, limits.fileSizeBytes);
        SetLimit(RLIMIT_AS, limits.addressSpaceBytes);
        SetLimit(RLIMIT_DATA, limits.dataBytes);
        alarm(limits.seconds);  // kept across exec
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

// The whole content of an unnamed temporary file.
std::string ReadBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    std::array<char, 4096> chunk;
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        text.append(chunk.data(), got);
    }
    std::fclose(file);
    return text;
}

// What a running child has written to `file` so far.
std::string WrittenSoFar(std::FILE* file) {
    std::string text;
    std::array<char, 4096> chunk;
    off_t at = 0;
    for (ssize_t got; (got = pread(fileno(file), chunk.data(), chunk.size(), at)) > 0; at += got) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

CapturedRun RunProgramWithArguments(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& arguments) {
    return RunProgramControlled(folder, program, arguments, {});
}

CapturedRun RunProgramControlled(const std::string& folder, const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const RunControl& control) {
    // Files rather than pipes: neither stream can fill up while the other is read.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        for (std::FILE* file : {out, err}) {
            if (file != nullptr) std::fclose(file);
        }
        return {};
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        if (chdir(folder.c_str()) != 0) _exit(127);
        SetLimit(RLIMIT_FSIZE, control.limits.fileSizeBytes);
        SetLimit(RLIMIT_AS, control.limits.addressSpaceBytes);
        SetLimit(RLIMIT_DATA, control.limits.dataBytes);
        alarm(control.limits.seconds);  // kept across exec
        execv(program.c_str(), argv.data());
        _exit(125);
    }
    CapturedRun run;
    int status = 0;
    bool signalled = false;
    while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
        if (!signalled && control.signal != 0 && control.signalWhen(WrittenSoFar(err))) {
            kill(child, control.signal);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (child > 0 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.signalSent = signalled;
    run.out = ReadBack(out);
    run.err = ReadBack(err);
    return run;
}

ProgramRun RunProgramIn(const std::string& folder, const std::string& program) {
    return Run(folder, program, false);
}

ProgramRun RunProgramInRemovedFolder(const std::string& folder, const std::string& program) {
    return Run(folder, program, true);
}

ProgramRun RunProgramUnderLimits(const std::string& folder, const std::string& program,
                                 const RunLimits& limits) {
    return Run(folder, program, false, limits);
}

InterferedRun RunProgramInterfered(const std::string& folder, const std::string& program,
                                   const std::function<bool()>& due,
                                   const std::function<void(int processId)>& interfere) {
    InterferedRun run;
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execv(program.c_str(), argv);
        _exit(125);
    }
    if (child < 0) return run;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (!run.interfered && due()) {
            interfere(child);
            run.interfered = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

bool RunProgramKilledWhen(const std::string& folder, const std::string& program,
                          const std::function<bool()>& due) {
    InterferedRun run =
        RunProgramInterfered(folder, program, due, [](int processId) { kill(processId, SIGKILL); });
    return run.interfered && run.signal == SIGKILL;
}

}  // namespace testing_support
