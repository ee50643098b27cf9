#include "raster_nodes.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "converter_contract.hpp"
#include "raster_text_values.hpp"
#include "wide_vectors.hpp"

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

// The model's nodes along X as runs of raster columns that follow each other,
// forward or backward: one run for most rasters, two or three for a global
// grid served from another meridian or with its wrap column.
std::vector<ColumnRun> ColumnRuns(const AxisNodes& x) {
    std::vector<ColumnRun> runs;
    for (long m = 0; m < x.Count(); ++m) {
        const auto column = static_cast<std::size_t>(x.Source(m));
        if (!runs.empty()) {
            ColumnRun& last = runs.back();
            const bool forward = !last.backward && column == last.firstColumn + last.count;
            const bool backward =
                (last.backward || last.count == 1) && column + last.count == last.firstColumn;
            if (forward || backward) {
                last.backward = backward;
                ++last.count;
                continue;
            }
        }
        runs.push_back({static_cast<std::size_t>(m), column, 1, false});
    }
    return runs;
}

// What a row read from the raster becomes, and where.
struct RowWork {
    const NodeValues& values;
    std::span<double> stored;  // the raster row, turned into separations
    std::span<const std::uint8_t> valid;
    std::span<const ColumnRun> runs;
    std::span<double> separations;  // of the model's row
    Extremes& extremes;
};

// The rule once a raster column; the model's columns (a global grid repeats
// some) are then copied from them a run at a time, and their extremes taken.
[[gnu::always_inline]] inline void SeparationsOfRow(const RowWork& work) {
    work.values.ToSeparations(work.stored, work.valid);
    for (const ColumnRun& run : work.runs) {
        const auto from = work.stored.begin() + static_cast<std::ptrdiff_t>(run.firstColumn);
        const auto to = work.separations.begin() + static_cast<std::ptrdiff_t>(run.firstNode);
        const auto count = static_cast<std::ptrdiff_t>(run.count);
        if (run.backward) {
            std::reverse_copy(from - count + 1, from + 1, to);
        } else {
            std::copy(from, from + count, to);
        }
    }
    work.extremes.TakeAll(work.separations);
}

// The same, compiled again for AVX2.
AVX2_CODE void SeparationsOfRowWithAvx2(const RowWork& work) {
    SeparationsOfRow(work);
}

}  // namespace

RasterNodes::RasterNodes(const std::string& path, int band, UserInterface& ui)
    : dataset_(path),
      band_(dataset_.Band(band)),
      crs_(dataset_.Crs()),
      plan_(PlanNodes(dataset_.Geometry(), crs_, path)),
      values_(band_, path) {
    // A slow read ends when the user asks, not only between rows.
    auto stopRequested = [&ui] {
        ui.ProcessPendingEvents();
        return ui.StopRequested();
    };
    dataset_.SetStopCheck(stopRequested);
    if (HasTextValues(dataset_.DriverName())) {
        const RasterGeometry geometry = dataset_.Geometry();
        CheckTextValues(path, dataset_.DriverName(), geometry.width, geometry.height,
                        stopRequested);
    }
}

void RasterNodes::ReadRow(long i, std::span<double> separations, Extremes& extremes) {
    // Taken at the first row, after the caller checked that a row fits.
    if (stored_.empty()) {
        stored_.resize(static_cast<std::size_t>(dataset_.Geometry().width));
        valid_.assign(stored_.size(), 1);
        runs_ = ColumnRuns(plan_.x);
    }
    if (!dataset_.ReadRow(band_, plan_.y.Source(i), stored_, valid_)) throw ConversionStopped();
    const RowWork work{values_, stored_, valid_, runs_, separations, extremes};
    if (platform::ProcessorHasAvx2()) {
        SeparationsOfRowWithAvx2(work);
    } else {
        SeparationsOfRow(work);
    }
}

Extremes RasterNodes::ReadEveryRow(UserInterface& ui,
                                   const std::function<void(long, std::span<const double>)>& take) {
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
    for (std::string& file : dataset_.Files()) state.tInputFiles.push_back(std::move(file));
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
