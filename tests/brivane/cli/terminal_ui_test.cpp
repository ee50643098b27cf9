/*
 * Drives the terminal's side of the import directly, with string streams in place of standard
 * output and error, and compares the text written to them character by character. Messages,
 * questions and progress are expected on the error stream and results on the output stream, so
 * that the results can be piped on. The last test works on signal handling that the whole process
 * shares, and puts it back when done.
 */
#include "terminal_ui.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "stop_signals.hpp"
#include "numbers.hpp"

namespace brivane::cli {
namespace {

struct Terminal {
    // Declared before ui, so that the streams exist when its constructor is handed them and
    // outlive it.
    std::ostringstream out, err;
    TerminalUi ui;

    explicit Terminal(bool overwrite = false) : ui(out, err, overwrite) {}
};

TEST(TerminalUi, ShowsMessagesOnStandardErrorUnderTheProgramsName) {
    Terminal t;
    EXPECT_EQ(t.ui.ShowMessage(MessageStyle::Critical, "ERROR", "THE GRID IS NOT REGULAR",
                               MessageButtons::Ok),
              MessageAnswer::Ok);
    EXPECT_EQ(t.err.str(), "brivane-import: THE GRID IS NOT REGULAR\n");
    EXPECT_EQ(t.out.str(), "");
}

TEST(TerminalUi, AnswersTheOverwriteQuestionAsTheOptionSays) {
    const std::tuple<bool, MessageAnswer, const char*> cases[] = {
        {false, MessageAnswer::No, " No (--overwrite not given)"},
        {true, MessageAnswer::Yes, " Yes (--overwrite)"}};
    // No input is read: the option alone decides, and the answer is written after the question, on
    // the same line.
    for (auto [overwrite, answer, said] : cases) {
        Terminal t(overwrite);
        const std::string question = "The file m.UDM already exists, overwrite?";
        EXPECT_EQ(
            t.ui.ShowMessage(MessageStyle::Warning, "Warning", question, MessageButtons::YesNo),
            answer);
        EXPECT_EQ(t.err.str(), "brivane-import: " + question + said + "\n");
    }
}

TEST(TerminalUi, CancelsTheSaveDialogAfterSayingWhy) {
    Terminal t;
    // nullopt is what a cancelled dialog gives.
    EXPECT_EQ(t.ui.SaveFileDialog("Geoid Model File|*.UDM*", "UDM", "m.UDM"), std::nullopt);
    EXPECT_EQ(t.err.str(),
              "brivane-import: the output file m.UDM cannot be used; choose another with "
              "--output, or allow overwriting it with --overwrite\n");
}

// With where the model and Undix.INI are, and when they are apart, that the
// calculator finds the model only beside Undix.INI.
TEST(TerminalUi, ShowsTheResultsOnStandardOutput) {
    Terminal t;
    t.ui.ShowResults("m.UDM", 20, 4, 5, "mm");
    // The platform's own form of each path (a drive and backslashes on Windows).
    const std::filesystem::path here = std::filesystem::current_path();
    const std::string config = (here / "Undix.INI").string();
    EXPECT_EQ(t.out.str(),
              "Output file: m.UDM\nNumber of points: 20\nGrid rows: 4\nGrid columns: 5\n"
              "Units: mm\nModel file: " +
                  (here / "m.UDM").string() + "\nUndix.INI: " + config + "\n");
    Terminal apart;
    apart.ui.ShowResults("/nowhere/m.UDM", 20, 4, 5, "mm");
    // weakly_canonical accepts a path that does not exist, so /nowhere need not be there.
    const std::string elsewhere = std::filesystem::weakly_canonical(std::filesystem::absolute("/nowhere/m.UDM")).string();
    EXPECT_NE(apart.out.str().find("Model file: " + elsewhere + "\nUndix.INI: " + config +
                                   "\nUndix finds the model only beside Undix.INI: "
                                   "copy m.UDM into " +
                                   here.string() + ".\n"),
              std::string::npos)
        << apart.out.str();
    EXPECT_EQ(t.err.str(), "");
}

TEST(TerminalUi, RewritesOneProgressLineOnChangesAndEndsItBeforeOtherText) {
    // The percentage comes from the text, not the position: 0 with "7 %" shows 7 %. A repeated
    // text writes nothing while its line is open. Other text first ends an open line, so "Status:"
    // gets a line end before it and "100 %" does not; after the message the same "7 %" is written
    // anew, as its line was ended.
    Terminal t;
    t.ui.ShowProgressBar();
    t.ui.SetProgress(0, "0 %");
    t.ui.SetProgress(42 * 75.75f, "42 %");
    t.ui.SetProgress(42 * 75.75f, "42 %");
    t.ui.SetStatusCaption("Status: Sorting and Writing File");
    t.ui.SetProgressCaption("100 %");
    t.ui.SetProgress(0, "7 %");
    t.ui.ShowMessage(MessageStyle::Critical, "Brivane", "stopped", MessageButtons::Ok);
    t.ui.SetProgress(0, "7 %");
    EXPECT_EQ(t.err.str(),
              "\rReading 0 %\rReading 42 %\nStatus: Sorting and Writing File\n100 %\n"
              "\rReading 7 %\nbrivane-import: stopped\n\rReading 7 %");
}

TEST(TerminalUi, AnInterruptIsAStopRequest) {
    // Must come before raise, as an uncaught SIGINT ends the process. raise returns only after the
    // handler has run, so the request can be seen on the next line.
    platform::CatchStopSignals();
    Terminal t;
    EXPECT_FALSE(t.ui.StopRequested());
    std::raise(SIGINT);  // noted, not ending the test program
    EXPECT_TRUE(t.ui.StopRequested());
    // The same request reaches code that reports its progress as a return value of false.
    EXPECT_FALSE(ShowReadProgress(t.ui, 1, 2));
    platform::ReleaseStopSignals();
}

}  // namespace
}  // namespace brivane::cli
