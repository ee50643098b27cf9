/*
 * Resets LC_NUMERIC alone, leaving other locale categories, then sets the style.
 */
#include "application_setup.hpp"

#include <clocale>

#include "focus_frame_style.hpp"

namespace brivane {

void SetUpApplication() {
    std::setlocale(LC_NUMERIC, "C");
    UseFocusFrameStyle();
}

}  // namespace brivane
