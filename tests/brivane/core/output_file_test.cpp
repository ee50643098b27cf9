/*
 * Drives ChooseOutputFile through its outcomes: 0 with a usable name left in its in-out argument,
 * or 1 when the user gives up. A RecordingUi supplies queued answers to questions and save dialogs
 * and records the messages, while a TempFolder holds real files, so the checks meet the real file
 * system. Cases that depend on permission bits run through AsUserBoundByPermissions, because root
 * would pass them; they report by text, which can cross from a child process.
 */
#include "output_file.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "recording_ui.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// What RecordingUi records of a save dialog, up to the suggested path that a test appends.
const char kDialog[] = "Geoid Model File|*.UDM* UDM ";

// ChooseOutputFile's result and the texts of its messages, a line each.
std::string Outcome(int result, const RecordingUi& ui) {
    // The result comes first, so the text starts with a digit and cannot be mistaken for the "!"
    // reasons of AsUserBoundByPermissions.
    std::string text = std::to_string(result);
    for (const RecordingUi::Message& message : ui.messages) text += "\n" + message.text;
    return text;
}

// Files as the system marks them hidden, system or read-only: on Windows by
// their attributes; elsewhere a leading "." hides, and a named pipe is
// neither a regular file nor a folder.
#ifdef _WIN32
void MakeHidden(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    // A failed ASSERT leaves this helper but not the test that called it, which runs on and is
    // reported as failed.
    ASSERT_TRUE(SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_HIDDEN));
}
void MakeSystemFile(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    ASSERT_TRUE(SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_SYSTEM));
}
void MakeReadOnly(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    ASSERT_TRUE(SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_READONLY));
}
#else
void MakeHidden(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
}
void MakeSystemFile(const TempFolder& folder, const std::string& name) {
    // mkfifo creates the name itself and fails if it exists, so nothing is written beforehand.
    ASSERT_EQ(mkfifo(folder.File(name).c_str(), 0600), 0);
}
void MakeReadOnly(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    fs::permissions(folder.File(name), fs::perms::owner_read);
}

// What a check run as another user gave, or why it could not run.
struct CheckRun {
    // Empty when the check could not run; `why` then holds the text for GTEST_SKIP.
    std::optional<std::string> result;
    std::string why;
};

// Runs `check` as a user whom permission bits bind. This process is one,
// unless it runs as root, who may write any file and into any folder
// whatever its bits say (as CI runs the tests): then a child process gives
// up root for the user "nobody", to whom `folder` and what it holds are
// handed first, and sends back what `check` returned. Nothing when even
// that is impossible (a system that lets root change no user).
CheckRun AsUserBoundByPermissions(const TempFolder& folder,
                                  const std::function<std::string()>& check) {
    if (geteuid() != 0) return {check(), ""};
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    std::error_code error;
    // lchown changes a link itself rather than its target, so nothing outside the folder changes
    // hands. It has to happen while the process is still root.
    if (lchown(folder.Path().c_str(), uid, gid) != 0) return {std::nullopt, "no chown here"};
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path(), error)) {
        if (lchown(entry.path().c_str(), uid, gid) != 0) return {std::nullopt, "no chown here"};
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {std::nullopt, "no pipe"};
    // The pipe exists before the fork, so both processes hold both ends, and each closes the one
    // it does not use.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string answer;
        // The user goes last: once setuid has given up root, setgroups and setgid would be
        // refused.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            answer = std::string("!root may not become another user here: ") + std::strerror(errno);
        } else if (access(folder.Path().c_str(), W_OK | X_OK) != 0) {
            // access judges by the real user id, which setuid called as root has changed along
            // with the effective one.
            answer = "!the temporary folder lies where the user nobody cannot reach it";
        } else {
            // Test failures recorded in here stay in the child's memory and are lost, so `check`
            // has to put what matters into the text it returns.
            answer = check();
        }
        ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        // _exit skips the exit handlers and the flushing of stdio buffers copied by the fork,
        // which would print the parent's pending output twice. A short write ends in status 1, so
        // a cut answer is not used.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // While the parent held this end open, the read loop below would never see the end of the data
    // and would hang.
    close(pipeEnds[1]);
    std::string answer;
    char buffer[512];
    // Reading to the end comes before waitpid: a child blocked on a full pipe could not exit.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    // After a failed fork the loop above has ended at once, as no writer was left, and the failure
    // is told here.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {std::nullopt, "the child process failed"};
    }
    if (answer.rfind('!', 0) == 0) return {std::nullopt, answer.substr(1)};
    return {answer, ""};
}

#endif

// A new name is ready at once, without a question; nothing is created under
// it (a killed import would leave an empty model), nor where a dangling link
// of that name points.
TEST(ChooseOutputFile, TakesANewNameAtOnceAndCreatesNothing) {
    TempFolder folder;
    RecordingUi ui;
    std::string name = folder.File("MODEL.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_EQ(name, folder.File("MODEL.UDM"));
    EXPECT_FALSE(folder.Exists("MODEL.UDM"));
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.dialogs.empty());
#ifndef _WIN32
    // The link's target does not exist. Opening the link for writing would create it, which the
    // exists check on the target would reveal.
    fs::create_symlink(folder.File("elsewhere.UDM"), folder.File("LINK.UDM"));
    name = folder.File("LINK.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_FALSE(fs::exists(folder.File("elsewhere.UDM")));
#endif
}

#ifndef _WIN32
TEST(ChooseOutputFile, AFolderThatTakesNoFilesIsToldAndTheDialogOpens) {
    TempFolder folder;
    fs::create_directory(folder.File("locked"));
    // Without the write bit no file can be created inside. The user nobody becomes the folder's
    // owner, so these owner bits are the ones that bind the child.
    fs::permissions(folder.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string name = folder.File("locked/MODEL.UDM");
    CheckRun run = AsUserBoundByPermissions(folder, [&] {
        RecordingUi ui;
        ui.dialogAnswers = {folder.File("NEW.UDM")};
        std::string chosen = name;
        // `chosen` is read after ChooseOutputFile has returned, so the last line is the name it
        // settled on. A child's change to a captured variable would not reach the parent.
        return Outcome(ChooseOutputFile(chosen, ui), ui) + "\n" + chosen;
    });
    if (!run.result) GTEST_SKIP() << run.why;
    const std::string told = "0\nThe file " + name + " can not been created. ";
    EXPECT_EQ(run.result->rfind(told, 0), 0u) << *run.result;
    // One message, then the name the dialog gave.
    EXPECT_EQ(run.result->find('\n', told.size()), run.result->rfind('\n')) << *run.result;
    EXPECT_EQ(run.result->substr(run.result->rfind('\n') + 1), folder.File("NEW.UDM"));
}
#endif

TEST(ChooseOutputFile, AsksBeforeOverwritingAnOrdinaryFile) {
    TempFolder folder;
    folder.Write("MODEL.UDM", "old");
    std::string name = folder.File("MODEL.UDM");
    RecordingUi yes;
    yes.questionAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(ChooseOutputFile(name, yes), 0);
    ASSERT_EQ(yes.messages.size(), 1u);
    EXPECT_EQ(yes.messages[0].text, "The file " + name + " already exists, overwrite?");
    EXPECT_EQ(yes.messages[0].title, "Warning");
    EXPECT_EQ(yes.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(folder.Read("MODEL.UDM"), "old") << "nothing is written yet";

    // No: the save dialog, whose new name is taken.
    RecordingUi no;
    no.questionAnswers = {MessageAnswer::No};
    no.dialogAnswers = {folder.File("OTHER.UDM")};
    EXPECT_EQ(ChooseOutputFile(name, no), 0);
    EXPECT_EQ(name, folder.File("OTHER.UDM"));
    // The dialog starts from the refused name, which has to be built afresh because `name` already
    // holds the new one.
    EXPECT_EQ(no.dialogs, (std::vector<std::string>{kDialog + folder.File("MODEL.UDM")}));
    EXPECT_FALSE(folder.Exists("OTHER.UDM"));
}

TEST(ChooseOutputFile, RefusesHiddenAndSystemFilesAndFolders) {
    TempFolder folder;
    MakeHidden(folder, ".hidden.UDM");
    MakeSystemFile(folder, "system.UDM");
    fs::create_directory(folder.File("folder.UDM"));
    const std::pair<std::string, std::string> cases[] = {
        {folder.File(".hidden.UDM"), " and is hidden."},
        {folder.File("system.UDM"), " and is a system file."},
        {folder.File("folder.UDM"), ""},  // no message: the dialog at once
    };
    for (const auto& [path, ending] : cases) {
        RecordingUi ui;
        ui.dialogAnswers = {folder.File("NEW.UDM")};
        std::string name = path;
        EXPECT_EQ(ChooseOutputFile(name, ui), 0) << path;
        EXPECT_EQ(name, folder.File("NEW.UDM"));
        if (ending.empty()) {
            EXPECT_TRUE(ui.messages.empty()) << path;
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << path;
            EXPECT_EQ(ui.messages[0].text, "The file " + path + " already exists" + ending);
            EXPECT_EQ(ui.messages[0].title, "Error");
        }
        EXPECT_EQ(ui.dialogs.size(), 1u) << path;
        // Keeps NEW.UDM free for the next case; fs::remove does not fail when the file is not
        // there.
        fs::remove(folder.File("NEW.UDM"));
    }
}

TEST(ChooseOutputFile, NamesAMissingFolderThenAsksAgain) {
    TempFolder folder;
    RecordingUi ui;
    ui.dialogAnswers = {folder.File("NEW.UDM")};
    std::string name = folder.File("missing/MODEL.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_EQ(name, folder.File("NEW.UDM"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The folder " + folder.File("missing/") + " does not exist.");
    EXPECT_EQ(ui.dialogs.size(), 1u);
}

TEST(ChooseOutputFile, RefusesAFileItMayNotWrite) {
    TempFolder folder;
    MakeReadOnly(folder, "RO.UDM");
#ifdef _WIN32
    RecordingUi ui;
    std::string name = folder.File("RO.UDM");
    const std::string outcome = Outcome(ChooseOutputFile(name, ui), ui);
#else
    CheckRun run = AsUserBoundByPermissions(folder, [&] {
        RecordingUi ui;
        std::string name = folder.File("RO.UDM");
        // No dialog answer is queued, which counts as cancelling: hence the result 1 after a
        // single message.
        return Outcome(ChooseOutputFile(name, ui), ui);
    });
    if (!run.result) GTEST_SKIP() << run.why;
    const std::string outcome = *run.result;
#endif
    EXPECT_EQ(outcome,
              "1\nThe file " + folder.File("RO.UDM") + " already exists and is read only.");
}

TEST(ChooseOutputFile, CancellingTheDialogStops) {
    TempFolder folder;
    folder.Write("MODEL.UDM", "old");
    RecordingUi ui;
    ui.questionAnswers = {MessageAnswer::No};
    std::string name = folder.File("MODEL.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 1);
    EXPECT_EQ(folder.Read("MODEL.UDM"), "old");
}

TEST(ChooseOutputFile, KeepsAskingUntilANameWorks) {
    TempFolder folder;
    folder.Write(".a.UDM", "x");
    RecordingUi ui;
    // The first answer is the refused name again, so it goes through the same checks as the
    // starting name: two messages and two dialogs before b.UDM is taken.
    ui.dialogAnswers = {folder.File(".a.UDM"), folder.File("b.UDM")};
    std::string name = folder.File(".a.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_EQ(name, folder.File("b.UDM"));
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.dialogs.size(), 2u);
}

TEST(ChooseOutputFile, RefusesANameWithABlankAndAsksAgain) {
    TempFolder folder;
    RecordingUi ui;
    // The first answer holds a tab, which counts as a blank too and brings the second message.
    ui.dialogAnswers = {folder.File("NL\tgeoid.UDM"), folder.File("NL_geoid.UDM")};
    std::string name = folder.File("NL geoid.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_EQ(name, folder.File("NL_geoid.UDM"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "The file name NL geoid.UDM has a blank: the calculator reads the model's name only "
              "up to its first blank. Choose a name without blanks.");
    EXPECT_FALSE(folder.Exists("NL geoid.UDM"));
    EXPECT_FALSE(folder.Exists("NL\tgeoid.UDM"));
}

}  // namespace
}  // namespace brivane
