// A right click on a column of a preview, answered as a user answers the role
// menu it opens.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "preview_table.hpp"

namespace brivane {

// Right-clicks column `column` of `grid` (on its first row). A timer armed
// before, with `window` as its context, answers the menu that opens by
// clicking its item `item`. Returns the menu's name, empty when none opened.
inline QString RightClickColumn(QWidget& window, PreviewTable& grid, int column, const char* item) {
    QString opened;
    QTimer::singleShot(0, &window, [&opened, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        opened = menu->objectName();
        auto* action = menu->findChild<QAction*>(item);
        if (action == nullptr) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
    QPoint at(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
              grid.rowViewportPosition(1) + grid.rowHeight(1) / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    QApplication::processEvents();  // the timer, when no menu held it
    return opened;
}

}  // namespace brivane
