/*
 * Checks that the model writer library is loaded from the program's folder or from a folder given
 * to the constructor, and that a failure is reported by one critical message. Ready does the
 * loading and must succeed before the Write functions are called. The failure tests compare the
 * message text, since that is what tells the user which file or function is at fault.
 */
#include "cardelle_binding.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "recording_ui.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(CardelleBinding, LoadsTheLibraryBesideTheProgram) {
    CardelleBinding writer;
    RecordingUi ui;
    ASSERT_TRUE(writer.Ready(ui));
    EXPECT_TRUE(ui.messages.empty());
    TempFolder folder;
    std::string model = folder.File("M.UDM");
    // Four values per point, with points counted from 1, so the first four stay unused and 4
    // points need 5 groups. Point 3 starts at index 12 and holds X = 0, Y = 1 and separation 43;
    // the integer division by 2 gives the row.
    double points[4 * 5] = {};
    for (int k = 1; k <= 4; ++k) {
        points[4 * k] = (k - 1) % 2, points[4 * k + 1] = (k - 1) / 2, points[4 * k + 2] = 40 + k;
    }
    EXPECT_EQ(writer.WriteHeaderFileUDM(model), 0);
    EXPECT_EQ(writer.WriteBodyFileUDM(model, 2, 4), 0);
    EXPECT_EQ(writer.WriteCoordTypeFileUDM(model, 2, 1, 0, 0, 1, 1, 1, 1, 42, 2, 4, "", 0, 0), 0);
    EXPECT_EQ(writer.WritePtsFileUDM(model, points, 4, 42), 0);
    EXPECT_GT(fs::file_size(model), 100u);
}

TEST(CardelleBinding, NamesAMissingLibraryAndNeverLooksInTheWorkingFolder) {
    TempFolder empty, working;
    // A loadable copy is put in the working folder on purpose: if that folder were searched, Ready
    // would succeed and the test would fail.
    fs::copy_file(fs::path(*platform::RunningProgramFolder()) / CardelleBinding::kLibraryName,
                  working.Path() / CardelleBinding::kLibraryName);
    // Declared after the temporary folders, so it is destroyed before them.
    testing_support::WorkingFolder here(working.Path());
    CardelleBinding writer(empty.Path().string());
    RecordingUi ui;
    EXPECT_FALSE(writer.Ready(ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    std::string expected = "The model writer library " +
                           (empty.Path() / CardelleBinding::kLibraryName).string() +
                           " cannot be loaded: ";
    // Only the beginning is compared, because the reason that follows the colon is not fixed here.
    EXPECT_EQ(ui.messages[0].text.substr(0, expected.size()), expected);
    EXPECT_EQ(ui.messages[0].style, MessageStyle::Critical);
}

TEST(CardelleBinding, LoadsNothingWhenTheProgramsFolderIsUnknown) {
    // A library in the working folder must not stand in for the program's.
    TempFolder working;
    fs::copy_file(fs::path(*platform::RunningProgramFolder()) / CardelleBinding::kLibraryName,
                  working.Path() / CardelleBinding::kLibraryName);
    testing_support::WorkingFolder here(working.Path());
    CardelleBinding writer(std::nullopt);
    RecordingUi ui;
    EXPECT_FALSE(writer.Ready(ui));
    // Each failed call reports again, hence two messages; the first failure must not make the
    // second call succeed.
    EXPECT_FALSE(writer.Ready(ui));  // and still not on a second try
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "The folder of this program cannot be determined, so the model writer library " +
                  CardelleBinding::kLibraryName + " is not loaded.");
    EXPECT_EQ(ui.messages[0].style, MessageStyle::Critical);
}

TEST(CardelleBinding, NamesTheFirstMissingFunction) {
    CardelleBinding writer(PARTIAL_WRITER_FOLDER);
    RecordingUi ui;
    EXPECT_FALSE(writer.Ready(ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The whole text is compared, so the message must name this one function and no other.
    EXPECT_EQ(ui.messages[0].text,
              "The model writer library " +
                  (fs::path(PARTIAL_WRITER_FOLDER) / CardelleBinding::kLibraryName).string() +
                  " has no function WriteBodyFileUDM.");
}

}  // namespace
}  // namespace brivane
