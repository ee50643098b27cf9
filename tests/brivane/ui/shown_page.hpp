// A page of the program shown as a user meets it: on the screen, with the
// keyboard given to it, so that key events reach it.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "brivane_app.hpp"

namespace brivane {

// Shows `page` of `app` and waits until the window system has given it the
// keyboard.
inline QWidget& ShowWithKeyboard(BrivaneApp& app, Page page) {
    QWidget& window = *app.Ui().Window(page);
    app.Ui().ShowPage(page);
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
}

}  // namespace brivane
