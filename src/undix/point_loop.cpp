#include "point_loop.hpp"

#include <span>

#include "point_stream.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

// Points are read in batches so that the grid rows of a whole batch are
// requested from memory before the first of them is interpolated: on a model
// larger than the processor's cache, random points would otherwise each wait
// for their rows in turn.
constexpr std::size_t kBatchSize = 64;

struct Batch {
    GridPoint points[kBatchSize];
    bool inside[kBatchSize];
    std::size_t count = 0;
};

bool IsInside(const Limits& limite, GridPoint point) {
    return limite.rowMin - kInsideTolerance <= point.row &&
           point.row <= limite.rowMax + kInsideTolerance &&
           limite.columnMin - kInsideTolerance <= point.column &&
           point.column <= limite.columnMax + kInsideTolerance;
}

// The maximum that a point may reach along one axis: the model's, unless it
// announces more than the nodes cover; then the last node's coordinate, as
// beyond it no node surrounds a point.
double ServedMaximum(double min, double max, double spacing, std::uint32_t nodes) {
    double lastNode = min + (nodes - 1.0) * spacing;
    return lastNode + kInsideTolerance < max ? lastNode : max;
}

// The extent whose points are interpolated.
Limits ServedExtent(const ModelGrid& model) {
    Limits served = model.limite;
    served.rowMax = ServedMaximum(served.rowMin, served.rowMax, model.rowSpacing, model.Rows());
    served.columnMax =
        ServedMaximum(served.columnMin, served.columnMax, model.columnSpacing, model.columns);
    return served;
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

// Reads the next batch and asks for the grid rows of its inside points.
// Returns 0 or the failure code; `pointNumber` counts the pairs read.
int PrepareBatch(NumberReader& reader, const ModelGrid& model, const Limits& served,
                 const NodeGrid& grid, Batch& batch, long& pointNumber) {
    int code = ReadBatch(reader, model.kind, batch.points, batch.count);
    pointNumber += static_cast<long>(batch.count);
    for (std::size_t i = 0; i < batch.count; ++i) {
        batch.inside[i] = IsInside(served, batch.points[i]);
        if (batch.inside[i]) grid.Prefetch(batch.points[i]);
    }
    return code;
}

void WriteBatch(const Batch& batch, const NodeGrid& grid, InterpolationMethod method,
                ValueWriter& writer) {
    for (std::size_t i = 0; i < batch.count; ++i) {
        writer.Write(batch.inside[i] ? method(grid, batch.points[i]) : kNoValue);
    }
}

}  // namespace

int ProcessPoints(const ModelGrid& model, InterpolationMethod method, std::FILE* input,
                  std::FILE* output, long& pointNumber) {
    NumberReader reader(input);
    ValueWriter writer(output);
    const NodeGrid grid(model);
    const Limits served = ServedExtent(model);
    Batch batch;
    pointNumber = 1;
    int code = 0;
    do {
        code = PrepareBatch(reader, model, served, grid, batch, pointNumber);
        if (code == 0) WriteBatch(batch, grid, method, writer);
    } while (code == 0 && batch.count == kBatchSize);
    if (code != 0) return code;
    return writer.Finish() ? 0 : kOutputNotCreated;
}

}  // namespace undix
