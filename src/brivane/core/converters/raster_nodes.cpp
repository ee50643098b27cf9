#include "raster_nodes.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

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

RasterNodes::RasterNodes(const std::string& path, int band, UserInterface& ui)
    : dataset_(path),
      band_(dataset_.Band(band)),
      crs_(dataset_.Crs()),
      plan_(PlanNodes(dataset_.Geometry(), crs_, path)),
      values_(band_, path) {
    // A slow read ends when the user asks, not only between rows.
    dataset_.SetStopCheck([&ui] {
        ui.ProcessPendingEvents();
        return ui.StopRequested();
    });
}

void RasterNodes::ReadRow(long i, std::span<double> separations, Extremes& extremes) {
    // Taken at the first row, after the caller checked that a row fits.
    if (stored_.empty()) {
        stored_.resize(static_cast<std::size_t>(dataset_.Geometry().width));
        valid_.assign(stored_.size(), 1);
        sources_.resize(static_cast<std::size_t>(plan_.x.Count()));
        for (std::size_t m = 0; m < sources_.size(); ++m) {
            sources_[m] = plan_.x.Source(static_cast<long>(m));
        }
    }
    if (!dataset_.ReadRow(band_, plan_.y.Source(i), stored_, valid_)) throw ConversionStopped();
    // The rule once a raster column; the model's columns (a global grid
    // repeats some) are then taken from them. The rule and the extremes are
    // copied, so that the compiler keeps them in registers as the values
    // are written.
    const NodeValues values = values_;
    for (std::size_t c = 0; c < stored_.size(); ++c) {
        stored_[c] = values.Separation(stored_[c], valid_[c] != 0).value_or(kNoSeparation);
    }
    Extremes row = extremes;
    for (std::size_t m = 0; m < separations.size(); ++m) {
        separations[m] = stored_[static_cast<std::size_t>(sources_[m])];
        row.Take(separations[m]);
    }
    extremes = row;
}

Extremes RasterNodes::ReadEveryRow(
    UserInterface& ui, const std::function<void(long, std::span<const double>)>& take) {
    std::vector<double> separations(static_cast<std::size_t>(plan_.x.Count()));
    Extremes extremes;
    const long rows = plan_.y.Count();
    for (long k = 0; k < rows; ++k) {
        const long i = plan_.y.InStoredOrder(k);
        ReadRow(i, separations, extremes);
        take(i, separations);
        StopIfAsked(ShowProgressPercent(ui, (k + 1) * 100 / rows));
    }
    return extremes;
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
