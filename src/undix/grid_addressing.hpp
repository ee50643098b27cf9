// Cell finding, node access and value scaling shared by the four methods.
#pragma once

#include <cstdint>

#include "model_file.hpp"
#include "node_values.hpp"

namespace undix {

// A point to interpolate: row coordinate (northing or latitude), column
// coordinate (easting or longitude).
struct GridPoint {
    double row, column;
};

// Index of the cell along one axis for the scaled offset q: the floor of q,
// 0 below the minimum (and for a NaN), the last node beyond the grid.
inline std::int64_t CellIndex(double q, std::int64_t lastNode) {
    if (!(q > 0)) return 0;
    if (q >= static_cast<double>(lastNode)) return lastNode;
    return static_cast<std::int64_t>(q);
}

// The nodes of a loaded model as the methods address them, set up once for
// all the points of a run; `model` must outlive it.
class NodeGrid {
  public:
    explicit NodeGrid(const ModelGrid& model)
        : rows_(model.Rows()),
          columns_(model.columns),
          columnSpacing_(model.columnSpacing),
          rowSpacing_(model.rowSpacing),
          basevalue_(model.basevalue),
          divisor_(model.divisor),
          limite_(model.limite),
          values_(model.values.View()) {}

    // Raw value of node (row, column); outside the grid the nearest edge node.
    std::int16_t Raw(std::int64_t row, std::int64_t column) const {
        return values_[Index(row, column)];
    }
    // Separation of a raw value: value / divisor + basevalue.
    double Scaled(std::int16_t raw) const {
        return static_cast<double>(raw) / divisor_ + static_cast<double>(basevalue_);
    }
    double RowCoordinate(std::int64_t row) const {
        return limite_.rowMin + static_cast<double>(ClampRow(row)) * rowSpacing_;
    }
    double ColumnCoordinate(std::int64_t column) const {
        return limite_.columnMin + static_cast<double>(ClampColumn(column)) * columnSpacing_;
    }
    double RowSpacing() const { return rowSpacing_; }
    double ColumnSpacing() const { return columnSpacing_; }
    const Limits& Extent() const { return limite_; }
    std::int64_t LastRow() const { return std::int64_t{rows_} - 1; }
    std::int64_t LastColumn() const { return std::int64_t{columns_} - 1; }

    // Asks the processor to start loading the two rows of the cell that holds
    // `input`, so that a batch of points waits for memory only once. The cell
    // is estimated with multiplications: a prefetch need not be exact.
#if defined(__GNUC__)
    // Inlined early: GCC takes a function that only prefetches for one without
    // effect and drops calls to it.
    [[gnu::always_inline]] void Prefetch(GridPoint input) const {
        std::int64_t row = CellIndex((input.row - limite_.rowMin) * (1 / rowSpacing_), LastRow());
        std::int64_t column =
            CellIndex((input.column - limite_.columnMin) * (1 / columnSpacing_), LastColumn());
        __builtin_prefetch(values_.AddressOf(Index(row, column)));
        __builtin_prefetch(values_.AddressOf(Index(row + 1, column)));
    }
#else
    void Prefetch(GridPoint) const {}
#endif

  private:
    std::size_t Index(std::int64_t row, std::int64_t column) const {
        return static_cast<std::size_t>(ClampRow(row) * columns_ + ClampColumn(column));
    }
    std::int64_t ClampRow(std::int64_t row) const {
        return Clamp(row, rows_);
    }
    std::int64_t ClampColumn(std::int64_t column) const {
        return Clamp(column, columns_);
    }
    static std::int64_t Clamp(std::int64_t index, std::uint32_t size) {
        if (index < 0) return 0;
        return index < size ? index : std::int64_t{size} - 1;
    }

    std::uint32_t rows_, columns_;
    double columnSpacing_, rowSpacing_;
    float basevalue_;
    std::int32_t divisor_;
    Limits limite_;
    NodeValues values_;
};

// The cell holding a point: its lower-left node (kr, kc), inside the grid, and
// the point's offsets from that node in spacings.
struct Cell {
    std::int64_t kr, kc;
    double rowFraction, columnFraction;
};

Cell LocateCell(const NodeGrid& grid, GridPoint input);

// The cell of a point that lies on a row or column line of the grid, to
// within a small fraction of the spacing (however the conversions that gave
// the node's place and the point's rounded): the cell whose lower-left node
// lies on that line, with that fraction exactly 0, so that the nodes off the
// line take exactly no weight. Other fractions are left as they are. The one
// rule of all four methods for a point on a line or at a node beside a node
// without a value.
Cell OnGridLines(const NodeGrid& grid, GridPoint input, Cell cell);

// Whether the node at (row offset, column offset) from a cell's lower-left
// node takes any weight: along an axis whose fraction is exactly 0, only
// the nodes on the line do.
inline bool CarriesWeight(const Cell& cell, int rowOffset, int columnOffset) {
    return (cell.rowFraction != 0 || rowOffset == 0) &&
           (cell.columnFraction != 0 || columnOffset == 0);
}

// A node without a value that carries no weight needs none: its mark is
// cleared (a value of 0, times a weight of 0). False when the node carries
// weight and has no value.
inline bool ClearWeightless(const Cell& cell, int rowOffset, int columnOffset, std::int16_t& raw) {
    if (raw != kNoValue) return true;
    if (CarriesWeight(cell, rowOffset, columnOffset)) return false;
    raw = 0;
    return true;
}

// True when any of the raw values marks a node without data.
template <std::size_t N>
bool AnyNoValue(const std::int16_t (&raw)[N]) {
    for (std::int16_t value : raw) {
        if (value == kNoValue) return true;
    }
    return false;
}

}  // namespace undix
