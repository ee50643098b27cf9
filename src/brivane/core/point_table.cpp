/*
 * Sizes the storage at four doubles per column, column 0 included: an upper bound of 2 gives 12
 * elements, -1 gives none.
 */
#include "point_table.hpp"

namespace brivane {

void PointTable::ResizeDiscarding(long upper) {
    data_.assign(static_cast<std::size_t>(upper + 1) * kFieldsPerPoint, 0.0);
}

void PointTable::ResizeForOverwrite(long upper) {
    data_.resize(static_cast<std::size_t>(upper + 1) * kFieldsPerPoint);
}

void PointTable::ResizeKeeping(long upper) {
    data_.resize(static_cast<std::size_t>(upper + 1) * kFieldsPerPoint, 0.0);
}

}  // namespace brivane
