/*
 * Keeps the column list, the bold flags and every row of cells at one common length, header row
 * included.
 */
#include "preview_grid.hpp"

namespace brivane {

void PreviewGrid::ClearStructure() {
    columns.clear();
    cells.assign(1, {});
    boldHeader.clear();
}

void PreviewGrid::SetColumns(int count) {
    columns.resize(count);
    boldHeader.resize(count, false);
    for (auto& row : cells) row.resize(count);
}

void PreviewGrid::EnsureRow(int row) {
    while (Rows() <= row) cells.emplace_back(columns.size());
}

}  // namespace brivane
