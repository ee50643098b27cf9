#include "point_loop.hpp"

#include <span>

#include "grid_addressing.hpp"
#include "point_stream.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

// Points are read in batches so that the grid rows of a whole batch are
// requested from memory before the first of them is interpolated: on a model
// larger than the processor's cache, random points would otherwise each wait
// for their rows in turn.
constexpr std::size_t kBatchSize = 64;

bool IsInside(const Limits& limite, GridPoint point) {
    return limite.rowMin - kInsideTolerance <= point.row &&
           point.row <= limite.rowMax + kInsideTolerance &&
           limite.columnMin - kInsideTolerance <= point.column &&
           point.column <= limite.columnMax + kInsideTolerance;
}

GridPoint PointFromPair(CoordinateKind kind, double first, double second) {
    if (kind == CoordinateKind::Geodetic) return {first, second};  // latitude, longitude
    return {second, first};                                        // easting, northing
}

// Reads pairs into `batch` until it is full or the input ends; `count` tells
// how many were read. Returns 0 or the failure code.
int ReadBatch(NumberReader& reader, CoordinateKind kind, std::span<GridPoint> batch,
              std::size_t& count) {
    for (count = 0; count < batch.size(); ++count) {
        double first, second;
        NumberReader::Status status = reader.Next(first);
        if (status == NumberReader::Status::End) break;
        if (status == NumberReader::Status::Number) status = reader.Next(second);
        if (status != NumberReader::Status::Number) {
            return reader.Failed() ? kInputNotOpened : kInputNotPairs;
        }
        batch[count] = PointFromPair(kind, first, second);
    }
    return reader.Failed() ? kInputNotOpened : 0;
}

}  // namespace

int ProcessPoints(const ModelGrid& model, InterpolationMethod method, std::FILE* input,
                  std::FILE* output, long& pointNumber) {
    NumberReader reader(input);
    ValueWriter writer(output);
    const std::uint32_t rows = model.Rows();
    const NodeGrid grid(rows, model.columns, model.columnSpacing, model.rowSpacing, model.basevalue,
                        model.divisor, model.limite, model.values);
    GridPoint batch[kBatchSize];
    bool inside[kBatchSize];
    std::size_t count = kBatchSize;
    for (pointNumber = 1; count == kBatchSize;) {
        int code = ReadBatch(reader, model.kind, batch, count);
        pointNumber += static_cast<long>(count);
        if (code != 0) return code;
        for (std::size_t i = 0; i < count; ++i) {
            inside[i] = IsInside(model.limite, batch[i]);
            if (inside[i]) {
                Cell cell = LocateCell(grid, batch[i]);
                grid.Prefetch(cell.kr, cell.kc);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            writer.Write(inside[i] ? method(rows, model.columns, model.columnSpacing,
                                            model.rowSpacing, model.basevalue, model.divisor,
                                            model.limite, batch[i], model.values)
                                   : kNoValue);
        }
    }
    return writer.Finish() ? 0 : kOutputNotCreated;
}

}  // namespace undix
