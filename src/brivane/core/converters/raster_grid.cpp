// "Raster grid": a geoid model in any raster format GDAL reads (GeoTIFF,
// GTX, ISG, Surfer, ESRI ASCII, NetCDF...). One band's values, scaled and
// offset as the band says and in metres, become the nodes at the pixel
// centres; no-data, NaN and masked nodes become nodes without value.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "memory_size.hpp"
#include "raster_dataset.hpp"
#include "raster_layout.hpp"
#include "raster_values.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "ConvertFileRaster";

struct Extremes {
    double lowest = INFINITY, highest = -INFINITY;
    bool Any() const { return lowest <= highest; }
};

// One raster row as stored: its values, and whether the band's mask takes
// each as valid.
struct RasterRow {
    std::vector<double> values;
    std::vector<std::uint8_t> valid;
};

// Writes the nodes of model row `i` from the raster row.
void StoreRow(PointTable& points, const NodePlan& plan, const NodeValues& nodeValues, long i,
              const RasterRow& row, Extremes& extremes) {
    const double y = plan.y.At(i);
    const long columns = plan.x.Count();
    long k = i * columns + 1;
    for (long m = 0; m < columns; ++m, ++k) {
        auto source = static_cast<std::size_t>(plan.x.Source(m));
        std::optional<double> separation =
            nodeValues.Separation(row.values[source], row.valid[source] != 0);
        points.At(kFieldX, k) = plan.x.At(m);
        points.At(kFieldY, k) = y;
        points.At(kFieldSeparation, k) = separation.value_or(kNoSeparation);
        points.At(kFieldExclusion, k) = separation ? 0.0 : kExcludedMark;
        if (separation) {
            extremes.lowest = std::min(extremes.lowest, *separation);
            extremes.highest = std::max(extremes.highest, *separation);
        }
    }
}

Extremes FillPointTable(PointTable& points, const NodePlan& plan, const RasterDataset& dataset,
                        const RasterBand& band, UserInterface& ui) {
    const long rows = plan.y.Count();
    const NodeValues nodeValues(band, dataset.Path());
    // Every entry is written below, so the table is not zeroed first.
    points.ResizeForOverwrite(static_cast<long>(plan.Count()));
    for (int field = 0; field < kFieldsPerPoint; ++field) points.At(field, 0) = 0.0;
    const auto width = static_cast<std::size_t>(dataset.Geometry().width);
    RasterRow row{std::vector<double>(width), std::vector<std::uint8_t>(width, 1)};
    Extremes extremes;
    for (long k = 0; k < rows; ++k) {
        const long i = plan.y.InStoredOrder(k);
        StopIfAsked(dataset.ReadRow(band, plan.y.Source(i), row.values, row.valid));
        StoreRow(points, plan, nodeValues, i, row, extremes);
        StopIfAsked(ShowProgressPercent(ui, (k + 1) * 100 / rows));
    }
    return extremes;
}

// A model file stores each value in 16 bits, as centimetres at most.
void CheckStorable(const Extremes& extremes, double offset, const RasterDataset& dataset,
                   const RasterBand& band) {
    constexpr double kLargestCentimetres = 32766;
    constexpr double kCentimetresPerMetre = 100;
    double reach = std::max(extremes.highest - offset, offset - extremes.lowest);
    if (std::round(reach * kCentimetresPerMetre) <= kLargestCentimetres) return;
    throw std::runtime_error("The values of band " + std::to_string(band.number) +
                             " of the raster file " + dataset.Path() + " run from " +
                             std::to_string(extremes.lowest) + " to " +
                             std::to_string(extremes.highest) +
                             ": a model file holds separations within 327 m of their middle.");
}

void WriteSettings(SharedState& state, const NodePlan& plan, const RasterCrs& crs) {
    state.iCoordinateType = plan.geographic ? kGeographical : kGrid;
    state.dSpacingX = plan.x.spacing;
    state.dSpacingY = plan.y.spacing;
    if (std::optional<int> ellipsoid =
            MatchingEllipsoid(state.tEllipsoids, crs.semiMajorAxis, crs.inverseFlattening)) {
        state.iEllipsoid = *ellipsoid;
    }
}

}  // namespace

bool ConvertFileRaster(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                       const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        ui.ShowProgressBar();
        RasterDataset dataset(path);
        // A slow read ends when the user asks, not only between rows.
        dataset.SetStopCheck([&ui] {
            ui.ProcessPendingEvents();
            return ui.StopRequested();
        });
        RasterBand band = dataset.Band(state.iRasterBand);
        RasterCrs crs = dataset.Crs();
        NodePlan plan = PlanNodes(dataset.Geometry(), crs, path);
        CheckPointTableFits(plan, platform::AvailableMemoryBytes(), path);
        Extremes extremes = FillPointTable(state.dPoints, plan, dataset, band, ui);
        if (!extremes.Any()) {
            throw std::runtime_error("Band " + std::to_string(band.number) +
                                     " of the raster file " + path + " holds no value.");
        }
        ComputeOffsetAndUnits(extremes.lowest, extremes.highest, offset, unitsCode);
        CheckStorable(extremes, offset, dataset, band);
        WriteSettings(state, plan, crs);
        return true;
    });
}

}  // namespace brivane
