/*
 * Tracks the lowest and highest separation taken. The first one sets both ends; -10 and then 50
 * give the offset 20, and 50 lies 30 above it, hence millimetres.
 */
#include "separation_range.hpp"

namespace brivane {

void SeparationRange::Take(double separation) {
    if (smallest_ == kUnset) {
        smallest_ = largest_ = separation;
    } else if (separation > largest_) {
        largest_ = separation;
    } else if (separation < smallest_) {
        smallest_ = separation;
    }
}

double SeparationRange::Offset() const {
    double sum = smallest_ + largest_;
    return sum != 0 ? sum / 2 : sum;
}

int SeparationRange::UnitsCode(double offset) const {
    constexpr double kLargestMillimetreRange = 32;
    return largest_ - offset <= kLargestMillimetreRange ? kMillimetres : kCentimetres;
}

}  // namespace brivane
