// What a screen reader hears of the windows: every control that takes the
// focus has a name of its own in its window, and the third page's bar is a
// progress bar with its percentage.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QFrame>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "brivane_app.hpp"
#include "form_geoid_model_file.hpp"
#include "form_import_wizard.hpp"
#include "form_reader_2.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"
#include "numbers.hpp"

namespace brivane {
namespace {

std::string AccessibleName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible == nullptr ? std::string()
                                 : accessible->text(QAccessible::Name).toStdString();
}

// The controls of `window` that take the focus; the box inside an editable
// list is the list's, and its drop-down a window of its own.
std::vector<QWidget*> FocusableControls(const QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() != &window || control->focusPolicy() == Qt::NoFocus ||
            control->focusProxy() != nullptr ||
            qobject_cast<QComboBox*>(control->parentWidget()) != nullptr) {
            continue;
        }
        controls.push_back(control);
    }
    return controls;
}

TEST(Accessibility, EveryFocusableControlHasANameOfItsOwnInItsWindow) {
    BrivaneApp app;
    std::vector<QWidget*> windows = {&app.MainWindow(), &app.Welcome(), &app.Reader2(),
                                     &app.Reader3(), &app.Results()};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        std::map<std::string, std::string> controlByName;
        const std::vector<QWidget*> controls = FocusableControls(*window);
        EXPECT_GT(controls.size(), 0u);
        for (QWidget* control : controls) {
            const std::string name = AccessibleName(control);
            const std::string objectName = control->objectName().toStdString();
            EXPECT_FALSE(name.empty())
                << objectName << " (" << control->metaObject()->className() << ") has no name";
            auto [kept, isNew] = controlByName.emplace(name, objectName);
            EXPECT_TRUE(isNew) << objectName << " and " << kept->second << " are both \"" << name
                               << "\"";
        }
    }
}

TEST(Accessibility, TheProgressBarIsAProgressBarWithItsPercentage) {
    BrivaneApp app;
    auto* bar = app.Reader3().findChild<QFrame*>("Shape_Progres");
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    app.Ui().ShowProgressBar();
    for (long percent : {42L, 7L, 100L}) {
        EXPECT_TRUE(ShowProgressPercent(app.Ui(), percent));
        EXPECT_EQ(value->currentValue().toInt(), percent);
    }
    EXPECT_EQ(value->maximumValue().toInt(), 100);
}

}  // namespace
}  // namespace brivane
