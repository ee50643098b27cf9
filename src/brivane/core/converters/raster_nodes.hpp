// A raster opened for the "Raster grid" source: its band, where its nodes
// lie (NodePlan), and the one rule that turns a stored value into a node's
// separation. The point table and the writer's rows call both read the
// nodes here, so that both give the same model.
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "point_table.hpp"
#include "raster_dataset.hpp"
#include "raster_layout.hpp"
#include "shared_state.hpp"

namespace brivane {

// The name the source reports its failures under.
inline constexpr char kRasterSourceName[] = "ConvertFileRaster";

// The separation of a node whose band value as stored is `raw`: scaled and
// offset as the band says; kNoSeparation for no-data, NaN or a value that
// does not scale to a finite number. Inline: it is asked once a node.
inline double NodeSeparation(const RasterBand& band, double raw) {
    double separation = raw * band.scale + band.offset;
    bool hasValue = !band.IsNoValue(raw) && std::isfinite(separation);
    return hasValue ? separation : kNoSeparation;
}

// The lowest and highest separation of the nodes that have one.
struct Extremes {
    double lowest = INFINITY, highest = -INFINITY;

    bool Any() const { return lowest <= highest; }
    // Separations are finite numbers: plain comparisons do.
    void Take(double separation) {
        if (separation == kNoSeparation) return;
        if (separation < lowest) lowest = separation;
        if (separation > highest) highest = separation;
    }
};

class RasterNodes {
  public:
    // Opens band `band` of `path` and plans its nodes; throws
    // std::runtime_error saying why it cannot.
    RasterNodes(const std::string& path, int band);

    const std::string& Path() const { return dataset_.Path(); }
    const NodePlan& Plan() const { return plan_; }
    const RasterDataset& Dataset() const { return dataset_; }
    const RasterBand& Band() const { return band_; }
    // Model row `i` (0 the lowest Y) into `separations`, one per node of
    // the row, taken into `extremes`; throws when GDAL cannot read it.
    void ReadRow(long i, std::span<double> separations, Extremes& extremes);
    // The coordinate type, spacings and (where the CRS names a known one) the
    // ellipsoid of the model, into `state`.
    void WriteSettings(SharedState& state) const;
    // The offset and units code for separations within `extremes`; throws,
    // naming the file, when there is none or a model file cannot store them.
    void SettleOffsetAndUnits(const Extremes& extremes, double& offset, int& unitsCode) const;

  private:
    RasterDataset dataset_;
    RasterBand band_;
    RasterCrs crs_;
    NodePlan plan_;
    std::vector<double> stored_;  // one raster row as stored
};

}  // namespace brivane
