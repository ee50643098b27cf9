// How a value stored in a raster band becomes a node's separation: the
// band's scale and offset, its unit turned to metres, and the nodes without
// value (NaN, the no-data value, nodes the band's mask marks invalid). Every
// path that reads raster nodes takes them from here.
#pragma once

#include <cmath>
#include <optional>
#include <string>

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
    // mask says is `valid`; nothing for a node without value. Inline: it is
    // asked once a node.
    std::optional<double> Separation(double raw, bool valid = true) const {
        if (!valid || band_.IsNoValue(raw)) return std::nullopt;
        double separation = (raw * band_.scale + band_.offset) * metresPerUnit_;
        if (!std::isfinite(separation)) return std::nullopt;
        return separation;
    }

  private:
    RasterBand band_;
    double metresPerUnit_;
};

}  // namespace brivane
