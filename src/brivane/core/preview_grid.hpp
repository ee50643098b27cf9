// What a preview grid shows: row 0 is the header row (role names), column 0
// the row numbers. Widths are in twips (15 twips = 1 pixel).
#pragma once

#include <string>
#include <vector>

namespace brivane {

enum class CellAlignment { LeftTop, RightTop };

struct PreviewColumn {
    int widthTwips = 0;
    CellAlignment alignment = CellAlignment::LeftTop;
};

struct PreviewGrid {
    std::vector<PreviewColumn> columns;           // columns 0 to n
    std::vector<std::vector<std::string>> cells;  // cells[row][column], row 0 the header
    std::vector<bool> boldHeader;                 // per column: header cell in bold

    int Rows() const { return static_cast<int>(cells.size()); }
    int Columns() const { return static_cast<int>(columns.size()); }

    // Empties the grid to its header row and no columns.
    void ClearStructure();
    // Sets the number of columns, keeping the cells of the columns that stay.
    void SetColumns(int count);
    // Adds rows until row `row` exists.
    void EnsureRow(int row);
    std::string& Cell(int row, int column) { return cells[row][column]; }
};

}  // namespace brivane
