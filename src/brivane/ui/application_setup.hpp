// What the program sets once its QApplication exists; the window tests run
// with the same.
#pragma once

namespace brivane {

// QApplication sets the C library's locale from the environment, and under a
// decimal-comma locale the import's conversions of numbers would read "0.5"
// as 0: numbers go back to the "C" locale, the rest stays the user's. Then
// the windows' style, with the keyboard focus visible.
void SetUpApplication();

}  // namespace brivane
