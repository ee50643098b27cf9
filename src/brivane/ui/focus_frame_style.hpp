// The windows' style: the platform's, with the keyboard focus drawn on every
// button and around a grid. Some styles (Fusion) draw a focused default button exactly as an
// unfocused one, so that Enter's target cannot be told from Tab's.
#pragma once

namespace brivane {

// Installs the style on the application; call once after QApplication exists.
void UseFocusFrameStyle();

}  // namespace brivane
