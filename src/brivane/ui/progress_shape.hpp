// Shape_Progres: the third page's bar, a filled shape that grows with the
// read, which screen readers are told is a progress bar with its percentage.
#pragma once

#include <QFrame>

namespace brivane {

class ProgressShape : public QFrame {
    Q_OBJECT

  public:
    explicit ProgressShape(QWidget* parent = nullptr);

    // The percentage the bar stands for, for screen readers.
    void SetPercent(int percent);
    int Percent() const { return percent_; }

  private:
    int percent_ = 0;
};

}  // namespace brivane
