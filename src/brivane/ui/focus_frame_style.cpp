#include "focus_frame_style.hpp"

#include <QAbstractItemView>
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
        if ((option->state & State_HasFocus) == 0) return;
        if (element == CE_PushButton) {
            DrawFocusFrame(option->rect.adjusted(4, 4, -5, -5), option, painter);
        } else if (element == CE_ShapedFrame && qobject_cast<const QAbstractItemView*>(widget)) {
            // A grid's own focus is its current cell, which an empty grid lacks.
            DrawGridFrame(option->rect, option, painter);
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

    // The grid's frame in the highlight colour.
    static void DrawGridFrame(const QRect& rect, const QStyleOption* option, QPainter* painter) {
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

}  // namespace

void UseFocusFrameStyle() {
    QApplication::setStyle(new FocusFrameStyle);
}

}  // namespace brivane
