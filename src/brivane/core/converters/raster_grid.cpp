// "Raster grid": a geoid model in any raster format GDAL reads (GeoTIFF,
// GTX, ISG, Surfer, ESRI ASCII, NetCDF...). One band's values, scaled and
// offset as the band says and in metres, become the nodes at the pixel
// centres; no-data, NaN and masked nodes become nodes without value. This reader fills the point
// table, for a writer library without the rows call; with it, the grid streams (raster_rows.hpp).
#include <span>
#include <string>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "memory_size.hpp"
#include "raster_nodes.hpp"

namespace brivane {

namespace {

// Writes the nodes of model row `i` from their `separations`.
void StoreRow(PointTable& points, const NodePlan& plan, long i,
              std::span<const double> separations) {
    const double y = plan.y.At(i);
    const long columns = plan.x.Count();
    long k = i * columns + 1;
    for (long m = 0; m < columns; ++m, ++k) {
        const double separation = separations[static_cast<std::size_t>(m)];
        points.At(kFieldX, k) = plan.x.At(m);
        points.At(kFieldY, k) = y;
        points.At(kFieldSeparation, k) = separation;
        points.At(kFieldExclusion, k) = separation == kNoSeparation ? kExcludedMark : 0.0;
    }
}

Extremes FillPointTable(PointTable& points, RasterNodes& nodes, UserInterface& ui) {
    const NodePlan& plan = nodes.Plan();
    // Every entry is written below, so the table is not zeroed first.
    points.ResizeForOverwrite(static_cast<long>(plan.Count()));
    for (int field = 0; field < kFieldsPerPoint; ++field) points.At(field, 0) = 0.0;
    return nodes.ReadEveryRow(ui, [&](long i, std::span<const double> separations) {
        StoreRow(points, plan, i, separations);
    });
}

}  // namespace

bool ConvertFileRaster(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                       const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kRasterSourceName, [&] {
        ui.ShowProgressBar();
        RasterNodes nodes(path, state.iRasterBand, ui);
        CheckPointTableFits(nodes.Plan(), platform::AvailableMemoryBytes(), path);
        Extremes extremes = FillPointTable(state.dPoints, nodes, ui);
        nodes.SettleOffsetAndUnits(extremes, offset, unitsCode);
        nodes.WriteSettings(state);
        return true;
    });
}

}  // namespace brivane
