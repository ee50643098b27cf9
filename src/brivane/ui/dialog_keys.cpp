/*
 * Gives a window its Enter, Escape and Alt+letter keys. InstallDialogKeys puts an event filter on
 * the window, which picks a button for a key press through ButtonFor and clicks it. IgnoreEnter
 * and the two Keep functions only set dynamic properties on widgets; the filter reads them at key
 * presses, so they can change at any time. The mnemonics work apart from the filter, through
 * QShortcut objects.
 */
#include "dialog_keys.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "option_focus.hpp"

namespace brivane {

namespace {

constexpr char kKeepsEnter[] = "keepsEnter";
constexpr char kKeepsEscape[] = "keepsEscape";
constexpr char kIgnoresEnter[] = "ignoresEnter";

// The keypad's Enter carries KeypadModifier, so that one is masked out; Enter with Shift or Ctrl
// does not count.
bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Climbs from the focused widget to just below the window, since the focus may sit on a child of
// the marked box.
bool Keeps(const QWidget* focus, const char* key) {
    for (; focus != nullptr && !focus->isWindow(); focus = focus->parentWidget()) {
        if (focus->property(key).toBool()) return true;
    }
    return false;
}

// Sees the keys that the focused control left unused, as they reach the window.
class DialogKeys : public QObject {
  public:
    DialogKeys(QWidget* window, QPushButton* mainButton, QPushButton* cancelButton)
        : QObject(window), window_(window), main_(mainButton), cancel_(cancelButton) {
        main_->setDefault(true);  // drawn as the button Enter presses
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Show) FocusMainButton();
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Swallowed, so that no focused button takes it either.
        if (IsEnter(key) && window_->property(kIgnoresEnter).toBool()) return true;
        QPushButton* button = ButtonFor(key);
        if (button == nullptr) return false;
        // A disabled button still uses up the key, so nothing else acts on it.
        if (button->isEnabled()) button->click();
        return true;
    }

  private:
    void FocusMainButton() {
        main_->setFocus(Qt::OtherFocusReason);
        window_->setAttribute(Qt::WA_KeyboardFocusChange);  // the focus frame is drawn
    }

    QPushButton* ButtonFor(const QKeyEvent& key) const {
        QWidget* focus = QApplication::focusWidget();
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
            return Keeps(focus, kKeepsEscape) ? nullptr : cancel_.data();
        }
        if (!IsEnter(key) || Keeps(focus, kKeepsEnter)) return nullptr;
        // A focused push button is preferred only if it lies inside this window.
        auto* focusedButton = qobject_cast<QPushButton*>(focus);
        return focusedButton != nullptr && window_->isAncestorOf(focusedButton) ? focusedButton
                                                                                : main_.data();
    }

    QWidget* window_;
    QPointer<QPushButton> main_, cancel_;
};

}  // namespace

void InstallDialogKeys(QWidget* window, QPushButton* mainButton, QPushButton* cancelButton) {
    // The window, as QObject parent, deletes the filter.
    new DialogKeys(window, mainButton, cancelButton);
}

void IgnoreEnter(QWidget* window, bool ignored) {
    window->setProperty(kIgnoresEnter, ignored);
}

void KeepEnterInBox(QWidget* box) {
    box->setProperty(kKeepsEnter, true);
}

void KeepEscapeInBox(QWidget* box) {
    box->setProperty(kKeepsEscape, true);
}

// The letter must be a capital: 'C' - 'A' = 2 leads to Qt::Key_C, while a small letter would give
// another key code. The target function runs at each activation, so its answer may change.
void AddMnemonic(QWidget* window, char letter, std::function<QWidget*()> target) {
    auto* shortcut =
        new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A'))), window);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, target = std::move(target)] {
        QWidget* control = target();
        if (control == nullptr || !control->isEnabled() || !control->isVisibleTo(window)) return;
        control->setFocus(Qt::ShortcutFocusReason);
        window->setAttribute(Qt::WA_KeyboardFocusChange);  // the focus frame is drawn
        if (auto* button = qobject_cast<QPushButton*>(control)) button->click();
    });
}

void AddMnemonic(QWidget* window, char letter, QWidget* control) {
    // If the control is deleted, the QPointer turns null and the shortcut does nothing.
    AddMnemonic(window, letter, [control = QPointer<QWidget>(control)] { return control.data(); });
}

void AddMnemonic(QWidget* window, char letter, const QButtonGroup* group) {
    AddMnemonic(window, letter, [group]() -> QWidget* { return TabStopOf(group); });
}

}  // namespace brivane
