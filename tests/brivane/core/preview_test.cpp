/*
 * Checks the two previews of a model file: RefreshPreview splits lines into columns by the
 * settings in SharedState, LoadRawPreview shows them whole. Both fill a PreviewGrid and hand it to
 * the ui under a page, and the tests look at what the ui received. Row 0 is the header and column
 * 0 the row number, so the file's text starts at cell [1][1].
 */
#include "preview.hpp"

#include <gtest/gtest.h>

#include "recording_ui.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

// A file of `count` lines "n;a;b".
std::string NumberedLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += std::to_string(n) + ";a;b\r\n";
    return text;
}

struct PreviewRun {
    TempFolder folder;
    SharedState state;
    RecordingUi ui;
    PreviewGrid grid;

    PreviewRun(const std::string& text, int startLine, const std::string& delimiter = ";") {
        folder.Write("model.txt", text);
        state.iStartLine = startLine;
        state.sDelimiter = delimiter;
        state.iConsecutiveAsOne = true;
    }
    // Reuses the same `grid` on each call, so rows left from an earlier preview would show up. The
    // reference is to the ui's entry for the page, and `at` throws if nothing was shown.
    const PreviewGrid& Refresh() {
        RefreshPreview(state, ui, folder.File("model.txt"), Page::Form_Reader_2, grid);
        return ui.previews.at(Page::Form_Reader_2);
    }
};

TEST(RefreshPreview, ShowsSplitLinesFromTheStartLineToLineFifty) {
    PreviewRun run(NumberedLines(80), 45);
    const PreviewGrid& shown = run.Refresh();
    ASSERT_EQ(shown.Rows(), 7);  // header and lines 45 to 50
    EXPECT_EQ(shown.cells[1][0], " 1");
    EXPECT_EQ(shown.cells[1][1], "45");
    EXPECT_EQ(shown.cells[6][1], "50");
    EXPECT_EQ(shown.Columns(), 4);
    EXPECT_EQ(shown.columns[0].widthTwips, 500);
    EXPECT_EQ(shown.columns[1].widthTwips, 2383);  // 7150 / 3
    EXPECT_EQ(shown.columns[2].alignment, CellAlignment::RightTop);
    EXPECT_FALSE(run.state.bReadingFile);
    EXPECT_FALSE(run.ui.busyNow);
}

TEST(RefreshPreview, StartLineZeroShowsFiftyOneLines) {
    PreviewRun run(NumberedLines(80), 0);
    EXPECT_EQ(run.Refresh().Rows(), 52);
}

TEST(RefreshPreview, TheLastLineDecidesTheColumns) {
    PreviewRun run("1;2;3\n4;5;6\nx\n", 1);
    const PreviewGrid& shown = run.Refresh();
    // "x" has one field, which with the number column makes 2, although the lines before it have
    // three fields.
    EXPECT_EQ(shown.Columns(), 2);
    EXPECT_EQ(shown.columns[1].alignment, CellAlignment::LeftTop);
    EXPECT_EQ(shown.columns[1].widthTwips, 7150);
    EXPECT_EQ(shown.cells[3][1], "x");
}

TEST(RefreshPreview, ALaterShorterPreviewLeavesNoOldRows) {
    PreviewRun run(NumberedLines(30), 1);
    run.Refresh();
    run.state.iStartLine = 48;
    // Just the header is left, while the first Refresh had filled 30 rows below it.
    EXPECT_EQ(run.Refresh().Rows(), 1) << "lines 48 to 50 do not exist in 30 lines";
}

TEST(Previews, AFileThatCannotBeOpenedGivesAnEmptyPreviewAndAMessage) {
    TempFolder folder;
    SharedState state;
    RecordingUi ui;
    PreviewGrid grid;
    std::string missing = folder.File("missing.txt");
    RefreshPreview(state, ui, missing, Page::Form_Reader_2, grid);
    LoadRawPreview(ui, missing, Page::Form_Reader_3, 1, grid);
    // The split preview keeps its header row when the file cannot be opened, whereas the raw one
    // has no columns at all.
    EXPECT_EQ(ui.previews.at(Page::Form_Reader_2).Rows(), 1);
    EXPECT_EQ(ui.previews.at(Page::Form_Reader_3).Columns(), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].text.find(missing), std::string::npos);
}

TEST(LoadRawPreview, ShowsWholeLines) {
    TempFolder folder;
    folder.Write("gr.txt", "header\r\n 1.0  2.0  3.0\r\nlast");
    RecordingUi ui;
    PreviewGrid grid;
    LoadRawPreview(ui, folder.File("gr.txt"), Page::Form_Reader_3, 2, grid);
    const PreviewGrid& shown = ui.previews.at(Page::Form_Reader_3);
    ASSERT_EQ(shown.Rows(), 3);
    EXPECT_EQ(shown.cells[1][0], " 1");
    EXPECT_EQ(shown.cells[1][1], " 1.0  2.0  3.0");
    EXPECT_EQ(shown.cells[2][1], "last");
    EXPECT_EQ(shown.columns[1].widthTwips, 6650);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace brivane
