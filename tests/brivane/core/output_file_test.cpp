#include "output_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "recording_ui.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const char kDialog[] = "Geoid Model File|*.UDM* UDM ";

TEST(ChooseOutputFile, CreatesANewFileAtOnce) {
    TempFolder folder;
    RecordingUi ui;
    std::string name = folder.File("MODEL.UDM");
    EXPECT_EQ(ChooseOutputFile(name, ui), 0);
    EXPECT_EQ(name, folder.File("MODEL.UDM"));
    EXPECT_EQ(folder.Read("MODEL.UDM"), "");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.dialogs.empty());
}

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

    // No: the save dialog, whose new name is created.
    RecordingUi no;
    no.questionAnswers = {MessageAnswer::No};
    no.dialogAnswers = {folder.File("OTHER.UDM")};
    EXPECT_EQ(ChooseOutputFile(name, no), 0);
    EXPECT_EQ(name, folder.File("OTHER.UDM"));
    EXPECT_EQ(no.dialogs, (std::vector<std::string>{kDialog + folder.File("MODEL.UDM")}));
    EXPECT_TRUE(folder.Exists("OTHER.UDM"));
}

TEST(ChooseOutputFile, RefusesHiddenAndSystemFilesAndFolders) {
    TempFolder folder;
    folder.Write(".hidden.UDM", "x");
    fs::create_directory(folder.File("folder.UDM"));
    std::string fifo = folder.File("pipe.UDM");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {folder.File(".hidden.UDM"), " and is hidden."},
        {fifo, " and is a system file."},
        {folder.File("folder.UDM"), ""},  // no message: the dialog at once
        {folder.File("missing/MODEL.UDM"), ""},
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

TEST(ChooseOutputFile, RefusesAFileItMayNotWrite) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    TempFolder folder;
    folder.Write("RO.UDM", "x");
    fs::permissions(folder.File("RO.UDM"), fs::perms::owner_read);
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

}  // namespace
}  // namespace brivane
