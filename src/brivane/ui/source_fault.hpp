// What a preview tells of a file read as the wrong source: bytes that no text
// file holds, or a raster GDAL could not open. The page then says what went
// wrong and what to choose, and "Next >" waits for another choice.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "preview_grid.hpp"

class QLabel;
class QWidget;

namespace brivane {

// The fault the file cells of `grid` show, empty when they show text.
QString BinaryFault(const PreviewGrid& grid);

// The fault a raster description shows: empty when it describes a grid.
QString RasterFault(const std::vector<std::string>& description);

// The label that states a fault, hidden while there is none.
QLabel* MakeFaultLabel(QWidget* parent);

// Shows `fault` in `label` (hides it when empty); returns whether the page
// may go on.
bool ShowFault(QLabel* label, const QString& fault);

}  // namespace brivane
