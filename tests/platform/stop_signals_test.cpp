// Ctrl+C and SIGTERM while a program waits in a call that only a signal ends
// (open() of a pipe with no writer): the first ends the wait and is noted,
// a second ends the process at once.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>

#include "stop_signals.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::TempFolder;

constexpr int kNoted = 3, kNotNoted = 4;

// Whether process `pid` is asleep in a call that waits.
bool Waiting(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    auto end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S';
}

void SignalOnceWaiting(pid_t pid, int signal) {
    while (!Waiting(pid)) usleep(1000);
    kill(pid, signal);
}

// In a child: catch the stop signals, wait in open() of `pipe` (again after
// the first signal when `waitAgain`), and exit with kNoted when the wait
// ended with the stop noted.
pid_t WaitingChild(const std::string& pipe, bool waitAgain) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid != 0) {
        // Once the handlers are in place, the child's next wait is the open.
        char byte = 0;
        close(ready[1]);
        if (read(ready[0], &byte, 1) != 1) pid = -1;
        close(ready[0]);
        return pid;
    }
    // A wait that the signal does not end fails the test, not hangs it.
    alarm(30);
    platform::CatchStopSignals();
    if (write(ready[1], "r", 1) != 1) _exit(kNotNoted);
    int file = open(pipe.c_str(), O_RDONLY);
    const bool noted = file < 0 && errno == EINTR && platform::StopRequested();
    if (waitAgain) open(pipe.c_str(), O_RDONLY);
    _exit(noted ? kNoted : kNotNoted);
}

TEST(StopSignals, TheFirstSignalEndsAWaitingOpenAndIsNoted) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        pid_t child = WaitingChild(pipe, false);
        ASSERT_GT(child, 0);
        SignalOnceWaiting(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), kNoted);
    }
}

TEST(StopSignals, ASecondSignalEndsTheProcessAtOnce) {
    TempFolder folder;
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (auto [first, second] : {std::pair{SIGINT, SIGINT}, std::pair{SIGTERM, SIGINT},
                                 std::pair{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        pid_t child = WaitingChild(pipe, true);
        ASSERT_GT(child, 0);
        SignalOnceWaiting(child, first);
        // The child leaves the first wait and enters the second.
        usleep(20000);
        SignalOnceWaiting(child, second);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), second);
    }
}

}  // namespace
#endif
