#include "dialog_keys.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace brivane {

namespace {

constexpr char kKeepsEnter[] = "keepsEnter";
constexpr char kIgnoresEnter[] = "ignoresEnter";

bool IsEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool KeepsEnter(const QWidget* focus) {
    for (; focus != nullptr && !focus->isWindow(); focus = focus->parentWidget()) {
        if (focus->property(kKeepsEnter).toBool()) return true;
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
        if (button->isEnabled()) button->click();
        return true;
    }

  private:
    void FocusMainButton() {
        main_->setFocus(Qt::OtherFocusReason);
        window_->setAttribute(Qt::WA_KeyboardFocusChange);  // the focus frame is drawn
    }

    QPushButton* ButtonFor(const QKeyEvent& key) const {
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) return cancel_;
        if (!IsEnter(key)) return nullptr;
        QWidget* focus = QApplication::focusWidget();
        if (KeepsEnter(focus)) return nullptr;
        auto* focusedButton = qobject_cast<QPushButton*>(focus);
        return focusedButton != nullptr && window_->isAncestorOf(focusedButton) ? focusedButton
                                                                                : main_.data();
    }

    QWidget* window_;
    QPointer<QPushButton> main_, cancel_;
};

}  // namespace

void InstallDialogKeys(QWidget* window, QPushButton* mainButton, QPushButton* cancelButton) {
    new DialogKeys(window, mainButton, cancelButton);
}

void IgnoreEnter(QWidget* window, bool ignored) {
    window->setProperty(kIgnoresEnter, ignored);
}

void KeepEnterInBox(QWidget* box) {
    box->setProperty(kKeepsEnter, true);
}

}  // namespace brivane
