#include "raster_nodes.hpp"

#include <algorithm>
#include <stdexcept>

#include "converter_contract.hpp"

namespace brivane {

namespace {

// A model file stores each value in 16 bits, as centimetres at most.
void CheckStorable(const Extremes& extremes, double offset, const RasterNodes& nodes) {
    constexpr double kLargestCentimetres = 32766;
    constexpr double kCentimetresPerMetre = 100;
    double reach = std::max(extremes.highest - offset, offset - extremes.lowest);
    if (std::round(reach * kCentimetresPerMetre) <= kLargestCentimetres) return;
    throw std::runtime_error("The values of band " + std::to_string(nodes.Band().number) +
                             " of the raster file " + nodes.Path() + " run from " +
                             std::to_string(extremes.lowest) + " to " +
                             std::to_string(extremes.highest) +
                             ": a model file holds separations within 327 m of their middle.");
}

}  // namespace

RasterNodes::RasterNodes(const std::string& path, int band)
    : dataset_(path),
      band_(dataset_.Band(band)),
      crs_(dataset_.Crs()),
      plan_(PlanNodes(dataset_.Geometry(), crs_, path)),
      stored_(static_cast<std::size_t>(dataset_.Geometry().width)) {}

void RasterNodes::ReadRow(long i, std::span<double> separations, Extremes& extremes) {
    dataset_.ReadRow(band_, plan_.y.source[static_cast<std::size_t>(i)], stored_);
    // The rule once a raster column; the model's columns (a global grid
    // repeats some) are then taken from them. The band and the extremes are
    // copied, so that the compiler keeps them in registers as the values
    // are written.
    const RasterBand band = band_;
    for (double& value : stored_) value = NodeSeparation(band, value);
    Extremes row = extremes;
    const int* source = plan_.x.source.data();
    for (std::size_t m = 0; m < separations.size(); ++m) {
        separations[m] = stored_[static_cast<std::size_t>(source[m])];
        row.Take(separations[m]);
    }
    extremes = row;
}

void RasterNodes::WriteSettings(SharedState& state) const {
    state.iCoordinateType = plan_.geographic ? kGeographical : kGrid;
    state.dSpacingX = plan_.x.spacing;
    state.dSpacingY = plan_.y.spacing;
    if (std::optional<int> ellipsoid =
            MatchingEllipsoid(state.tEllipsoids, crs_.semiMajorAxis, crs_.inverseFlattening)) {
        state.iEllipsoid = *ellipsoid;
    }
}

void RasterNodes::SettleOffsetAndUnits(const Extremes& extremes, double& offset,
                                       int& unitsCode) const {
    if (!extremes.Any()) {
        throw std::runtime_error("Band " + std::to_string(band_.number) + " of the raster file " +
                                 Path() + " holds no value.");
    }
    ComputeOffsetAndUnits(extremes.lowest, extremes.highest, offset, unitsCode);
    CheckStorable(extremes, offset, *this);
}

}  // namespace brivane
