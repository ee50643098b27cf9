// Enter and Escape on the windows as on every Qt dialog, and the focus a
// window opens with.
#pragma once

#include <functional>

class QButtonGroup;
class QPushButton;
class QWidget;

namespace brivane {

// On `window`: Enter presses the focused push button, else `mainButton`;
// Escape presses `cancelButton` (none: the window's own handling). Each
// showing puts the focus, visibly, on `mainButton`.
void InstallDialogKeys(QWidget* window, QPushButton* mainButton, QPushButton* cancelButton);

// While `ignored`, Enter on `window` presses no button at all (a read runs:
// a stray Enter must not end it; Escape and clicks still act).
void IgnoreEnter(QWidget* window, bool ignored);

// A box that acts on Enter itself (a typed line, column widths): Enter in it
// does what the box does and presses no button.
void KeepEnterInBox(QWidget* box);

// A control where Escape closes what it opened (a grid's menus): Escape in
// it presses no button, so that an Escape given to close a menu never ends
// the program.
void KeepEscapeInBox(QWidget* box);

// Alt+`letter` on `window` acts on the control `target` gives at that time,
// when it is enabled and shown: a push button is pressed, any other control
// (an option of `target`'s choosing, a box, a list) takes the focus. The
// captions stay as they are: the letters are listed in the README.
void AddMnemonic(QWidget* window, char letter, std::function<QWidget*()> target);
void AddMnemonic(QWidget* window, char letter, QWidget* control);
// The group's chosen option, else its first enabled one.
void AddMnemonic(QWidget* window, char letter, const QButtonGroup* group);

}  // namespace brivane
