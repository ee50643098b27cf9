// Grid_Preview: shows a PreviewGrid, row 0 as the header row (role names,
// bold when assigned) and column 0 as the row numbers.
#pragma once

#include <QTableWidget>

#include "preview_grid.hpp"

namespace brivane {

// 15 twips make one pixel.
constexpr int kTwipsPerPixel = 15;

class PreviewTable : public QTableWidget {
    Q_OBJECT

  public:
    explicit PreviewTable(QWidget* parent = nullptr);
    void Show(const PreviewGrid& grid);

  protected:
    // The frame shows whether the grid has the focus: drawn again with it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace brivane
