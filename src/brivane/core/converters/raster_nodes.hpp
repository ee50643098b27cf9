// A raster opened for the "Raster grid" source: its band, where its nodes
// lie (NodePlan), and its nodes' separations by the one rule of
// raster_values.hpp. The point table and the writer's rows call both read
// the nodes here, so that both give the same model.
#pragma once

#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "point_table.hpp"
#include "raster_dataset.hpp"
#include "raster_layout.hpp"
#include "raster_values.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace brivane {

// The name the source reports its failures under.
inline constexpr char kRasterSourceName[] = "ConvertFileRaster";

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
    // The same for each of `separations`, a row at a time in vector code:
    // lanes of four (GCC's vector extension, which any target compiles),
    // two of them so that the comparisons of a row overlap; a lane skips a
    // node without value by taking an infinity in its place. Inline for the
    // copy of a row's work compiled for AVX2.
    [[gnu::always_inline]] void TakeAll(std::span<const double> separations) {
        using Lanes = double __attribute__((vector_size(32)));
        constexpr std::size_t kWidth = 4, kSets = 2, kStep = kWidth * kSets;
        const Lanes none = {kNoSeparation, kNoSeparation, kNoSeparation, kNoSeparation};
        const Lanes infinity = {INFINITY, INFINITY, INFINITY, INFINITY};
        Lanes low[kSets] = {infinity, infinity}, high[kSets] = {-infinity, -infinity};
        std::size_t m = 0;
        for (; m + kStep <= separations.size(); m += kStep) {
            for (std::size_t k = 0; k < kSets; ++k) {
                Lanes values;
                std::memcpy(&values, &separations[m + kWidth * k], sizeof values);
                const auto has = values != none;
                const Lanes forLow = has ? values : infinity;
                const Lanes forHigh = has ? values : -infinity;
                low[k] = forLow < low[k] ? forLow : low[k];
                high[k] = forHigh > high[k] ? forHigh : high[k];
            }
        }
        for (std::size_t k = 0; k < kSets; ++k) {
            for (std::size_t lane = 0; lane < kWidth; ++lane) {
                if (low[k][lane] > high[k][lane]) continue;  // it saw no value
                Take(low[k][lane]);
                Take(high[k][lane]);
            }
        }
        for (; m < separations.size(); ++m) Take(separations[m]);
    }
};

// Nodes firstNode, firstNode + 1, ... of a model row taken from `count`
// raster columns from firstColumn on, backward for a raster stored east to
// west.
struct ColumnRun {
    std::size_t firstNode, firstColumn, count;
    bool backward;
};

class RasterNodes {
  public:
    // Opens band `band` of `path` and plans its nodes; throws
    // std::runtime_error saying why it cannot. A read asks `ui` whether to
    // stop, also while GDAL reads a row.
    RasterNodes(const std::string& path, int band, UserInterface& ui);

    const std::string& Path() const { return dataset_.Path(); }
    const NodePlan& Plan() const { return plan_; }
    const RasterDataset& Dataset() const { return dataset_; }
    const RasterBand& Band() const { return band_; }
    const NodeValues& Values() const { return values_; }
    // Model row `i` (0 the lowest Y) into `separations`, one per node of
    // the row, taken into `extremes`; throws when GDAL cannot read it, and
    // ConversionStopped when the user stopped the read.
    void ReadRow(long i, std::span<double> separations, Extremes& extremes);
    // Every model row, in the order the file stores them (GDAL's text
    // drivers then never search from the start of the file for a row), each
    // handed to `take` with its index, the progress shown as they go; the
    // extremes of them all. Throws as ReadRow does.
    Extremes ReadEveryRow(UserInterface& ui,
                          const std::function<void(long, std::span<const double>)>& take);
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
    NodeValues values_;
    std::vector<double> stored_;       // one raster row as stored, from the first read
    std::vector<std::uint8_t> valid_;  // its mask: 1 valid
    std::vector<ColumnRun> runs_;      // where the nodes of a row come from
};

}  // namespace brivane
