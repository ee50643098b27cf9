// How a value stored in a raster band becomes a node's separation: the
// band's scale and offset, its unit turned to metres, and the nodes without
// value (NaN, the no-data value, nodes the band's mask marks invalid). Every
// path that reads raster nodes takes them from here.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "point_table.hpp"
#include "raster_dataset.hpp"

namespace brivane {

// Metres per unit of a band whose unit GDAL names `unit`: none or metres 1,
// the foot 0.3048 and the US survey foot 1200/3937 exactly. Throws
// std::runtime_error naming the unit (and band `number` of `path`) for any
// other.
double MetresPerUnit(const std::string& unit, int number, const std::string& path);

class NodeValues {
  public:
    // Throws as MetresPerUnit for a band in a unit that is not a length.
    NodeValues(const RasterBand& band, const std::string& path);

    // The separation in metres of a node stored as `raw` that the band's
    // mask says is `valid`; nothing for a node without value.
    std::optional<double> Separation(double raw, bool valid = true) const {
        double separation = 0;
        if (!HasSeparation(raw, valid, separation)) return std::nullopt;
        return separation;
    }

    // Each value of `row`, a raster row as stored whose mask entries are
    // `valid` (0: invalid; not looked at for a band without mask), turned in
    // place into its separation, or into kNoSeparation for a node without
    // value. Inline for the copy of a row's work compiled for AVX2.
    [[gnu::always_inline]] void ToSeparations(std::span<double> row,
                                              std::span<const std::uint8_t> valid) const {
        if (masked_) {
            ConvertRow(row, [&valid](std::size_t c) { return valid[c] != 0; });
        } else {
            ConvertRow(row, [](std::size_t) { return true; });
        }
    }

  private:
    // The one rule of the calls above, without a branch so that a row's
    // loop runs as vector code: `separation` is computed for every value,
    // and the node has it unless it is masked, the no-data value or no
    // finite number (a NaN stays one through the arithmetic).
    bool HasSeparation(double raw, bool valid, double& separation) const {
        separation = (raw * scale_ + offset_) * metresPerUnit_;
        return valid & (raw != noData_) &
               (std::fabs(separation) <= std::numeric_limits<double>::max());
    }

    template <typename IsValid>
    [[gnu::always_inline]] void ConvertRow(std::span<double> row, IsValid isValid) const {
        for (std::size_t c = 0; c < row.size(); ++c) {
            double separation = 0;
            const bool has = HasSeparation(row[c], isValid(c), separation);
            row[c] = has ? separation : kNoSeparation;
        }
    }

    double scale_, offset_, metresPerUnit_;
    // NaN, equal to nothing, when the band has none. A Float32 band's is
    // rounded to single precision, as GDAL compares it: its values are
    // floats, so comparing them with it in double precision is the same.
    double noData_;
    bool masked_;
};

}  // namespace brivane
