#include "raster_rows.hpp"

#include <optional>
#include <stdexcept>
#include <span>

#include "converter_contract.hpp"
#include "memory_size.hpp"
#include "raster_names.hpp"
#include "raster_nodes.hpp"

namespace brivane {

namespace {

// Thrown inside a read when the separations give another offset or units
// code than the stated range did.
struct RangeMovedSignal {};

class RasterRows final : public RowSource {
  public:
    RasterRows(const std::string& path, int band, UserInterface& ui) : nodes_(path, band, ui) {}

    // The grid and the range, stated or measured; throws as a converter does.
    void Prepare(SharedState& state, UserInterface& ui);

    const StreamedGrid& Grid() const override { return grid_; }
    RowRead ReadRow(std::int32_t row, std::span<double> separations, UserInterface& ui) override;
    bool MeasureRange(UserInterface& ui) override;

  private:
    void Measure(UserInterface& ui);
    // The stated range, when the file states one that settles.
    bool TakeStatedRange();
    void CheckTheRangeHeld() const;

    RasterNodes nodes_;
    StreamedGrid grid_;
    Extremes read_;  // of the rows read for the writer so far
};

// The writer takes the rows from the south: a file that stores them from the
// north is read backward, which a compressed stream cannot do but by
// unpacking again from its start for every row (minutes for what the plain
// file takes seconds).
void RefuseBackwardStream(const NodePlan& plan, const std::string& path) {
    const std::string stream = CompressedStreamOf(path);
    if (!plan.y.reversed || stream.empty()) return;
    throw std::runtime_error("The raster file " + path + " is read through GDAL's " + stream +
                             ", a compressed stream read forward only, and stores its rows "
                             "from the north: the model takes them from the south, and each "
                             "would be unpacked again from the start. Unpack the file and "
                             "read it as it is.");
}

void RasterRows::Prepare(SharedState& state, UserInterface& ui) {
    const NodePlan& plan = nodes_.Plan();
    CheckRowFits(plan, static_cast<std::uint64_t>(nodes_.Dataset().Geometry().width),
                 platform::AvailableMemoryBytes(), nodes_.Path());
    RefuseBackwardStream(plan, nodes_.Path());
    grid_.x1 = plan.x.At(0), grid_.xn = plan.x.At(plan.x.Count() - 1);
    grid_.y1 = plan.y.At(0), grid_.yn = plan.y.At(plan.y.Count() - 1);
    grid_.rows = static_cast<std::int32_t>(plan.y.Count());
    grid_.columns = static_cast<std::int32_t>(plan.x.Count());
    if (!TakeStatedRange()) Measure(ui);
    nodes_.WriteSettings(state);
}

bool RasterRows::TakeStatedRange() {
    std::optional<std::pair<double, double>> stated = nodes_.Dataset().StatedRange(nodes_.Band());
    if (!stated) return false;
    Extremes extremes;
    for (double end : {stated->first, stated->second}) {
        extremes.Take(nodes_.Values().Separation(end).value_or(kNoSeparation));
    }
    try {
        nodes_.SettleOffsetAndUnits(extremes, grid_.offset, grid_.unitsCode);
    } catch (const std::exception&) {
        return false;  // only a measured range may refuse the file
    }
    grid_.measured = false;
    return true;
}

void RasterRows::Measure(UserInterface& ui) {
    const Extremes extremes = nodes_.ReadEveryRow(ui, [](long, std::span<const double>) {});
    nodes_.SettleOffsetAndUnits(extremes, grid_.offset, grid_.unitsCode);
    grid_.measured = true;
}

bool RasterRows::MeasureRange(UserInterface& ui) {
    return RunConverter(ui, kRasterSourceName, [&] {
        Measure(ui);
        return true;
    });
}

// After the last row: the separations read give the offset and units code
// the rows were written with.
void RasterRows::CheckTheRangeHeld() const {
    double offset = 0;
    int unitsCode = 0;
    try {
        nodes_.SettleOffsetAndUnits(read_, offset, unitsCode);
    } catch (const std::exception&) {
        if (grid_.measured) throw;
        throw RangeMovedSignal();
    }
    if (offset == grid_.offset && unitsCode == grid_.unitsCode) return;
    if (!grid_.measured) throw RangeMovedSignal();
    throw std::runtime_error("The raster file " + nodes_.Path() +
                             " changed while it was read: its values no longer give the range "
                             "read before.");
}

RowRead RasterRows::ReadRow(std::int32_t row, std::span<double> separations, UserInterface& ui) {
    bool moved = false;
    bool read = RunConverter(ui, kRasterSourceName, [&] {
        if (row == 0) read_ = Extremes{};
        nodes_.ReadRow(row, separations, read_);
        try {
            if (row == grid_.rows - 1) CheckTheRangeHeld();
        } catch (const RangeMovedSignal&) {
            moved = true;
        }
        return true;
    });
    if (moved) return RowRead::RangeMoved;
    return read ? RowRead::Done : RowRead::Failed;
}

}  // namespace

std::unique_ptr<RowSource> OpenRasterRows(SharedState& state, UserInterface& ui,
                                          const std::string& path) {
    std::unique_ptr<RasterRows> rows;
    bool opened = RunConverter(ui, kRasterSourceName, [&] {
        ui.ShowProgressBar();
        rows = std::make_unique<RasterRows>(path, state.iRasterBand, ui);
        rows->Prepare(state, ui);
        return true;
    });
    if (!opened) return nullptr;
    return rows;
}

}  // namespace brivane
