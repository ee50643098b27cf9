/*
 * Builds a results dialog once and refills it on each call. The constructor lays out the caption
 * and value rows, the placement text and "Ok", then registers the dialog with the user interface.
 * Assing_Data_to_Form later only sets texts on those stored widgets, fits the window to them and
 * blocks until the user closes it.
 */
#include "form_results.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_keys.hpp"
#include "model_placement.hpp"
#include "numbers.hpp"
#include "screen_fit.hpp"
#include "ui_text.hpp"

namespace brivane {

namespace {

// Indexed by row, and the constructor reads kRows entries: a new caption needs kRows raised with
// it, and a value set for its row in Assing_Data_to_Form.
constexpr const char* kCaptions[] = {"Output File", "Number of points", "Grid Rows", "Grid Columns",
                                     "Units"};

// A count as the window writes it: " 1000".
QString Count(long value) {
    return QString::fromStdString(WithSignPosition(value));
}

}  // namespace

Form_Results::Form_Results(BrivaneContext& context, QtUserInterface& ui, QWidget* parent)
    : QDialog(parent), context_(context), ui_(ui) {
    setObjectName("Form_Results");
    setWindowTitle(" Information");
    body_ = ScrollingBody(this);
    auto* layout = new QGridLayout(body_);
    layout->setColumnMinimumWidth(1, 360);
    for (int row = 0; row < kRows; ++row) BuildRow(layout, row, kCaptions[row]);
    placement_ = new QLabel(this);
    placement_->setObjectName("Label_Placement");
    placement_->setWordWrap(true);
    placement_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    placement_->setAccessibleName("Where the model file and Undix.INI are");
    layout->addWidget(placement_, 2 * kRows, 0, 1, 2);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Command_OK");
    layout->addWidget(ok, 2 * kRows + 1, 1, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape closes it as a dialog does: there is no "Cancel" to press.
    InstallDialogKeys(this, ok, nullptr);
    AddMnemonic(this, 'O', ok);
    ui.Register(Page::Form_Results, this);
    ui.RegisterResults(this);
}

// Row `row`: Label1 with its caption, the value (uxFile in row 0, Label2
// after it), and the separator line uxSep below.
void Form_Results::BuildRow(QGridLayout* layout, int row, const char* caption) {
    const QString index = QString::number(row);
    auto* name = new QLabel(caption, this);
    name->setObjectName("Label1_" + index);
    layout->addWidget(name, 2 * row, 0);
    if (row == 0) {
        file_ = new QLineEdit(this);
        file_->setObjectName("uxFile");
        file_->setReadOnly(true);
        file_->setAccessibleName(caption);
        layout->addWidget(file_, 0, 1);
    } else {
        // values_[0] stays null, because row 0 keeps its value in file_.
        values_[row] = new QLabel(this);
        values_[row]->setObjectName("Label2_" + index);
        layout->addWidget(values_[row], 2 * row, 1);
    }
    auto* line = new QFrame(this);
    line->setObjectName("uxSep_" + index);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line, 2 * row + 1, 0, 1, 2);
}

void Form_Results::Assing_Data_to_Form(const QString& sFile, long lNumberPtos, long lGridRows,
                                       long lGridColumns, const QString& sUnits) {
    file_->setText(sFile);
    values_[1]->setText(Count(lNumberPtos));
    values_[2]->setText(Count(lGridRows));
    values_[3]->setText(Count(lGridColumns));
    values_[4]->setText(sUnits);
    // Where the calculator will look for the model, beside its configuration.
    QStringList lines;
    for (const std::string& line : PlacementLines(PlaceOfModel(ToPath(sFile)))) {
        lines << FromPath(line);
    }
    placement_->setText(lines.join('\n'));
    // Over the third page, which stays behind it.
    if (const QWidget* page = ui_.Window(Page::Form_Reader_3)) {
        // The resize comes after the texts are set, so the size hint counts them, and before the
        // move, which needs the final size. With the page's centre at (500, 400) and a dialog of
        // 400 by 300, rect().center() is (199, 149) and the dialog moves to (301, 251).
        resize(body_->sizeHint());
        move(page->geometry().center() - rect().center());
        FitOnScreen(this);
    }
    // Returns only once the dialog is closed; the result is dropped, so "Ok" and Escape mean the
    // same to the caller.
    exec();
}

}  // namespace brivane
