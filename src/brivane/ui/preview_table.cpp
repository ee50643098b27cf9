#include "preview_table.hpp"

#include <QHeaderView>

#include "ui_text.hpp"

namespace brivane {

PreviewTable::PreviewTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName("Grid_Preview");
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: Tab leaves the grid, the arrow keys move inside it.
    setTabKeyNavigation(false);
}

void PreviewTable::Show(const PreviewGrid& grid) {
    // The cell the keyboard stands on stays where it was (a role assigned
    // from the keyboard redraws the grid).
    const int keptRow = currentRow(), keptColumn = currentColumn();
    clear();
    setRowCount(grid.Rows());
    setColumnCount(grid.Columns());
    for (int c = 0; c < grid.Columns(); ++c) {
        if (grid.columns[c].widthTwips > 0) {
            setColumnWidth(c, grid.columns[c].widthTwips / kTwipsPerPixel);
        }
    }
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            // Role names are the program's own text; the rest is file text.
            QString text =
                r == 0 ? QString::fromStdString(grid.cells[r][c]) : FromFileText(grid.cells[r][c]);
            auto* item = new QTableWidgetItem(text);
            bool right = grid.columns[c].alignment == CellAlignment::RightTop;
            item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
            if (r == 0 && grid.boldHeader[c]) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            setItem(r, c, item);
        }
    }
    if (keptRow >= 0 && keptRow < rowCount() && keptColumn >= 0 && keptColumn < columnCount()) {
        setCurrentCell(keptRow, keptColumn);
    }
}

void PreviewTable::focusInEvent(QFocusEvent* event) {
    // The keyboard enters on the file's first cell, never on the row numbers,
    // whose column has no role to choose.
    if (rowCount() > 1 && columnCount() > 1 && (currentRow() < 1 || currentColumn() < 1)) {
        setCurrentCell(1, 1);
    }
    QTableWidget::focusInEvent(event);
    update();
}

void PreviewTable::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    update();
}

}  // namespace brivane
