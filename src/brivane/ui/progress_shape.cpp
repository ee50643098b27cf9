/*
 * Keeps a bar's percentage and offers it to screen readers as a progress bar from 0 to 100. The
 * constructor installs a factory through which Qt obtains the accessible wrapper of a
 * ProgressShape. The wrapper holds no copy of the value but asks the widget each time.
 */
#include "progress_shape.hpp"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace brivane {

namespace {

class ProgressShapeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ProgressShapeAccessible(ProgressShape* shape)
        : QAccessibleWidget(shape, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return Shape()->Percent(); }
    void setCurrentValue(const QVariant&) override {}  // the read sets it, never the user
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    const ProgressShape* Shape() const { return static_cast<const ProgressShape*>(widget()); }
};

QAccessibleInterface* ProgressShapeFactory(const QString& className, QObject* object) {
    // Null lets Qt go on to its other factories; the matching name is what makes the cast below
    // valid.
    if (className != QLatin1String(ProgressShape::staticMetaObject.className())) return nullptr;
    return new ProgressShapeAccessible(static_cast<ProgressShape*>(object));
}

}  // namespace

ProgressShape::ProgressShape(QWidget* parent) : QFrame(parent) {
    // A static initializer runs once per process, so further bars do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(ProgressShapeFactory);
        return true;
    }();
    (void)installed;
}

void ProgressShape::SetPercent(int percent) {
    // An unchanged value announces nothing, so repeated calls do not flood the screen reader.
    if (percent == percent_) return;
    percent_ = percent;
    QAccessibleValueChangeEvent event(this, percent);
    QAccessible::updateAccessibility(&event);
}

}  // namespace brivane
