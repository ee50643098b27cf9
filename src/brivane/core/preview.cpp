/*
 * Fills a preview grid with lines of a file, split or whole, or with given text, and hands it to
 * the user interface to show. Each entry point clears the grid first, so nothing of an earlier
 * preview stays. The two that read a file show the grid even when the file cannot be opened or is
 * empty; it then has its header row and no columns.
 */
#include "preview.hpp"

#include <vector>

#include "line_splitter.hpp"
#include "numbers.hpp"
#include "text_file.hpp"

namespace brivane {

namespace {

constexpr int kRowNumberWidth = 500;
constexpr double kSplitWidth = 7150;
constexpr int kRawLineWidth = 6650;

// Opens the input file for a preview; tells the user when it cannot.
bool OpenForPreview(TextFile& file, UserInterface& ui, const std::string& path) {
    if (file.Open(path)) return true;
    ui.ShowMessage(MessageStyle::Critical, "Brivane",
                   "The file " + path + " cannot be opened for the preview.", MessageButtons::Ok);
    return false;
}

// A line without text (a blank last line, say) keeps the columns the lines
// before it set: it must not leave the preview without a column to assign.
void ShowSplitRow(PreviewGrid& grid, int row, const std::vector<LineField>& fields, int count,
                  bool holdsText) {
    grid.EnsureRow(row);
    // SetColumns resizes every row, so the whole grid takes the column count of the latest line
    // with text, plus one for the row numbers.
    if (holdsText || grid.Columns() == 0) grid.SetColumns(count + 1);
    const int columns = grid.Columns() - 1;
    grid.columns[0].widthTwips = kRowNumberWidth;
    grid.Cell(row, 0) = WithSignPosition(row);
    for (int j = 1; j <= columns; ++j) {
        // The fields share one total width evenly: four columns get 7150 / 4 = 1787.5, rounded to
        // the even 1788. With no fields the loop does not run, so nothing is divided by 0.
        grid.columns[j].widthTwips = static_cast<int>(RoundHalfEven(kSplitWidth / columns));
        grid.columns[j].alignment = columns == 1 ? CellAlignment::LeftTop : CellAlignment::RightTop;
        grid.Cell(row, j) = FieldText(fields, count, j);
    }
}

}  // namespace

void RefreshPreview(SharedState& state, UserInterface& ui, const std::string& path, Page page,
                    PreviewGrid& grid) {
    grid.ClearStructure();
    ui.SetBusy(page, true);
    TextFile file;
    if (OpenForPreview(file, ui, path) && !file.AtEnd()) {
        state.bReadingFile = true;
        file.SkipLines(state.iStartLine - 1);
        std::vector<LineField> fields;
        std::string_view line;
        for (int n = state.iStartLine, row = 1; n <= kLastPreviewLine && file.ReadLine(line);
             ++n, ++row) {
            int count =
                SplitLine(line, state.sDelimiter, kMaxFields, fields, state.iConsecutiveAsOne);
            ShowSplitRow(grid, row, fields, count, HasNonSpace(line));
        }
    }
    file.Close();
    // Reset on every path, also when the file did not open and the flag was never set.
    state.bReadingFile = false;
    ui.SetBusy(page, false);
    ui.ShowPreview(page, grid);
}

void ShowNoPreview(UserInterface& ui, Page page, PreviewGrid& grid) {
    grid.ClearStructure();
    // Column and row must exist before Cell is used, which indexes without adding either.
    grid.SetColumns(2);
    grid.EnsureRow(1);
    grid.Cell(1, 1) = "No preview available for this file.";
    grid.columns[1].widthTwips = kRawLineWidth;
    ui.ShowPreview(page, grid);
}

void ShowLinesPreview(UserInterface& ui, Page page, const std::vector<std::string>& lines,
                      PreviewGrid& grid) {
    grid.ClearStructure();
    // Set before the rows, because EnsureRow gives a new row as many cells as there are columns.
    grid.SetColumns(2);
    grid.columns[1].widthTwips = kRawLineWidth;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        grid.EnsureRow(row);
        grid.Cell(row, 0) = WithSignPosition(row);
        grid.Cell(row, 1) = lines[i];
    }
    ui.ShowPreview(page, grid);
}

void LoadRawPreview(UserInterface& ui, const std::string& path, Page page, int startLine,
                    PreviewGrid& grid) {
    grid.ClearStructure();
    TextFile file;
    if (OpenForPreview(file, ui, path) && !file.AtEnd()) {
        file.SkipLines(startLine - 1);
        grid.SetColumns(2);
        grid.columns[1].widthTwips = kRawLineWidth;
        std::string_view line;
        for (int n = startLine, row = 1; n <= kLastPreviewLine && file.ReadLine(line); ++n, ++row) {
            grid.EnsureRow(row);
            grid.Cell(row, 0) = WithSignPosition(row);
            grid.Cell(row, 1) = line;
        }
    }
    ui.ShowPreview(page, grid);
}

}  // namespace brivane
