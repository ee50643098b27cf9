#include "focus_frame_style.hpp"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace brivane {

namespace {

class FocusFrameStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            DrawFocusFrame(option->rect.adjusted(4, 4, -5, -5), option, painter);
        }
    }

  private:
    // A dotted frame in the text colour, inside the button's bevel.
    static void DrawFocusFrame(const QRect& rect, const QStyleOption* option, QPainter* painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect);
        painter->restore();
    }
};

}  // namespace

void UseFocusFrameStyle() {
    QApplication::setStyle(new FocusFrameStyle);
}

}  // namespace brivane
