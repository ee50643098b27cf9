#include "output_file.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include "recording_ui.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const char kDialog[] = "Geoid Model File|*.UDM* UDM ";

// Files as the system marks them hidden, system or read-only: on Windows by
// their attributes; elsewhere a leading "." hides, and a named pipe is
// neither a regular file nor a folder.
#ifdef _WIN32
void MakeHidden(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    ASSERT_TRUE(SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_HIDDEN));
}
void MakeSystemFile(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    ASSERT_TRUE(SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_SYSTEM));
}
bool MakeReadOnly(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    return SetFileAttributesA(folder.File(name).c_str(), FILE_ATTRIBUTE_READONLY);
}
#else
void MakeHidden(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
}
void MakeSystemFile(const TempFolder& folder, const std::string& name) {
    ASSERT_EQ(mkfifo(folder.File(name).c_str(), 0600), 0);
}
bool MakeReadOnly(const TempFolder& folder, const std::string& name) {
    folder.Write(name, "x");
    fs::permissions(folder.File(name), fs::perms::owner_read);
    return geteuid() != 0;  // root may write any file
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
    fs::permissions(folder.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    RecordingUi ui;
    ui.dialogAnswers = {folder.File("NEW.UDM")};
    std::string name = folder.File("locked/MODEL.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(
                  "The file " + folder.File("locked/MODEL.UDM") + " can not been created. ", 0),
              0u)
        << ui.messages[0].text;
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
    if (!MakeReadOnly(folder, "RO.UDM")) GTEST_SKIP() << "this user may write any file";
    RecordingUi ui;
    std::string name = folder.File("RO.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + folder.File("RO.UDM") + " already exists and is read only.");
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
