#include "interrupted_import.hpp"

#ifndef _WIN32
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "run_program.hpp"

namespace testing_support {

namespace {

constexpr char kOlderConfig[] = "[File]=older.UDM\r\n";

void ExpectStopOrCompletion(int signal, const StopMoment& moment,
                            const std::function<void(const TempFolder&)>& writeInput,
                            const std::vector<std::string>& arguments) {
    TempFolder folder;
    writeInput(folder);
    folder.Write("Undix.INI", kOlderConfig);
    const std::vector<std::string> before = folder.Names();
    RunControl control;
    control.signal = signal;
    control.signalWhen = [&](const std::string& err) { return moment.due(folder, err); };
    CapturedRun run = RunProgramControlled(folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
                                           arguments, control);
    ASSERT_TRUE(run.signalSent) << "the run ended before the signal: " << run.err;
    if (run.exitStatus == 0) {
        EXPECT_TRUE(moment.mayComplete) << run.err;
        EXPECT_NE(run.err.find("was already in place when the stop was asked for"),
                  std::string::npos)
            << run.err;
        std::vector<std::string> after = before;
        after.push_back("model.UDM");
        std::sort(after.begin(), after.end());
        EXPECT_EQ(folder.Names(), after);
        EXPECT_NE(folder.Read("Undix.INI"), kOlderConfig);
        return;
    }
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("interrupted: the import was stopped"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
}

}  // namespace

void ExpectSignalsStopOrComplete(const std::function<void(const TempFolder&)>& writeInput,
                                 const std::vector<std::string>& arguments,
                                 std::span<const StopMoment> moments) {
    for (int signal : {SIGINT, SIGTERM}) {
        for (const StopMoment& moment : moments) {
            SCOPED_TRACE(std::string(signal == SIGINT ? "SIGINT " : "SIGTERM ") + moment.when);
            ExpectStopOrCompletion(signal, moment, writeInput, arguments);
        }
    }
}

}  // namespace testing_support
#endif
