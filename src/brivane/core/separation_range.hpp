// The range of the separations a reader took, both ends at the marker
// 99999.999 until the first one; and the model's offset and units code that
// follow from it for the generic reader: the offset is the middle of the range,
// and the stored values are millimetres when the largest separation lies at
// most 32 m above it (so that they fit 16 bits), centimetres otherwise.
#pragma once

namespace brivane {

constexpr int kMillimetres = 1;
constexpr int kCentimetres = 2;

class SeparationRange {
  public:
    // Takes a separation into the range; which nodes take part is the
    // reader's rule (no-value nodes do not).
    void Take(double separation);
    double Lowest() const { return smallest_; }
    double Highest() const { return largest_; }
    // Smallest + largest, halved when the sum is not 0.
    double Offset() const;
    int UnitsCode(double offset) const;

  private:
    static constexpr double kUnset = 99999.999;
    double smallest_ = kUnset;
    double largest_ = kUnset;
};

}  // namespace brivane
