// The results window (caption " Information"), shown modally over the third
// page when a conversion succeeded.
#pragma once

#include <QDialog>
#include <array>

#include "brivane_context.hpp"
#include "qt_user_interface.hpp"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace brivane {

class Form_Results : public QDialog, public ResultsDisplay {
    Q_OBJECT

  public:
    Form_Results(BrivaneContext& context, QtUserInterface& ui, QWidget* parent = nullptr);

    void Assing_Data_to_Form(const QString& sFile, long lNumberPtos, long lGridRows,
                             long lGridColumns, const QString& sUnits) override;

  private:
    static constexpr int kRows = 5;

    void BuildRow(QGridLayout* layout, int row, const char* caption);

    BrivaneContext& context_;
    QtUserInterface& ui_;
    QLineEdit* file_ = nullptr;
    std::array<QLabel*, kRows> values_{};  // Label2 1 to 4 at [1] to [4]
    QWidget* body_ = nullptr;               // the contents, scrolled when the screen is small
    QLabel* placement_ = nullptr;           // where the model and Undix.INI are
};

}  // namespace brivane
