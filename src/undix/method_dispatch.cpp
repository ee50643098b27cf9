#include <cctype>

#include "interpolation.hpp"

namespace undix {

namespace {

// The method number as atoi reads it: leading white space, an optional sign,
// then digits up to the first other character; 0 without digits. Numbers too
// large for a method are returned as -1.
int MethodNumber(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    int number = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        number = number * 10 + (*text - '0');
        if (number > 9) return -1;
    }
    return negative ? -number : number;
}

}  // namespace

InterpolationMethod MethodFor(const char* cInterpolation) {
    switch (MethodNumber(cInterpolation)) {
        case 2: return InterpolateBicubic;
        case 3: return InterpolateInverseDistance;
        case 4: return InterpolateBiquadratic;
        default: return InterpolateBilinear;
    }
}

}  // namespace undix
