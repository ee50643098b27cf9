/*
 * Formats into a fixed buffer; vsnprintf cuts longer text and still ends it with a null.
 */
#include "printf_text.hpp"

#include <cstdarg>
#include <cstdio>

namespace udm {

std::string Format(const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

}  // namespace udm
