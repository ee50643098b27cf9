#include "screen_fit.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace brivane {

namespace {

// The room the window system's frame takes around the window; estimated
// from the style before the window has been shown with one.
QMargins FrameMargins(const QWidget* window) {
    QRect frame = window->frameGeometry(), inner = window->geometry();
    if (frame != inner) {
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {border, title + border, border, border};
}

}  // namespace

QWidget* ScrollingBody(QWidget* window) {
    auto* area = new QScrollArea(window);
    area->setObjectName("Scroll_Body");
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);  // no Tab stop of its own
    area->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName("Body");
    area->setWidget(body);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);  // a row kept below the area joins it without a gap
    layout->addWidget(area);
    return body;
}

void FitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QSize room = available.marginsRemoved(frame).size();
    if (room.isEmpty()) return;
    QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size.height() < window->height()) {
        // Cut short, the contents scroll upright: the window widens by the
        // scroll bar where the screen has the room, so that they need no
        // sideways bar as well.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        const int wider = std::min(size.width() + bar, room.width());
        window->setMaximumWidth(std::max(window->maximumWidth(), wider));
        size.setWidth(std::max(size.width(), wider));
    }
    window->resize(size);
    // move() and pos() place the frame's top-left corner.
    const QSize outer = size.grownBy(frame);
    const int right = std::max(available.left(), available.right() + 1 - outer.width());
    const int bottom = std::max(available.top(), available.bottom() + 1 - outer.height());
    window->move(std::clamp(window->x(), available.left(), right),
                 std::clamp(window->y(), available.top(), bottom));
}

}  // namespace brivane
