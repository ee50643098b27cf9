// Enter and Escape on the windows as on every Qt dialog, and the focus a
// window opens with.
#pragma once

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

}  // namespace brivane
