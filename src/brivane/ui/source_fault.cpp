/*
 * Turns what a preview shows into a message for the user, or an empty string when nothing is
 * wrong. BinaryFault looks through the grid's cells and RasterFault at the first line of a
 * description. ShowFault puts such a result in a label and reports whether it was empty.
 */
#include "source_fault.hpp"

#include <QLabel>
#include <algorithm>

namespace brivane {

namespace {

// Control characters that text files of the field never hold (a tab, a form
// feed and the old end-of-file mark they may).
bool IsBinaryByte(char c) {
    // Without the cast, a signed char of 0x80 or above is negative, so 0xE9 would pass the test
    // below 0x20 and count as binary.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\f' && byte != '\v' && byte != 0x1A) ||
           byte == 0x7F;
}

}  // namespace

QString BinaryFault(const PreviewGrid& grid) {
    // Both indices start at 1, so row 0 and column 0 are not tested.
    for (int row = 1; row < grid.Rows(); ++row) {
        for (int column = 1; column < grid.Columns(); ++column) {
            const std::string& cell = grid.cells[row][column];
            if (std::any_of(cell.begin(), cell.end(), IsBinaryByte)) {
                return "This file is not a text file: choose the source that reads it in the "
                       "\"Filter\" list of the main window, or another file.";
            }
        }
    }
    return {};
}

QString RasterFault(const std::vector<std::string>& description) {
    // The empty test must come first: front() of an empty vector is undefined.
    if (!description.empty() && description.front().starts_with("Format: ")) return {};
    return "GDAL cannot read this file as a raster grid (the preview says why): choose another "
           "file, or the source that reads it in the \"Filter\" list of the main window.";
}

QLabel* MakeFaultLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName("Label_Source_Fault");
    label->setWordWrap(true);
    label->setAccessibleName("What went wrong with the file");
    label->hide();
    return label;
}

bool ShowFault(QLabel* label, const QString& fault) {
    label->setText(fault);
    label->setVisible(!fault.isEmpty());
    return fault.isEmpty();
}

}  // namespace brivane
