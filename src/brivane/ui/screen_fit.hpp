// Windows that fit the screen they open on, whatever its size and scale: a
// page's contents scroll inside it when the screen is smaller than they are.
#pragma once

class QWidget;

namespace brivane {

// A scroll area that fills `window`, and in it the body to build the page's
// contents on: the body takes every size the window gives beyond its own
// minimum, and scrolls when the window is smaller.
QWidget* ScrollingBody(QWidget* window);

// `window` no larger than the available area of its screen and placed inside
// it, title bar included, as near as it can be to where it stands. Cut short,
// it is widened by a scroll bar where the screen has the room.
void FitOnScreen(QWidget* window);

}  // namespace brivane
