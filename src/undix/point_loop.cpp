#include "point_loop.hpp"

#include <span>

#include "point_placement.hpp"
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
int PrepareBatch(NumberReader& reader, const ModelGrid& model, const PointPlacement& placement,
                 const NodeGrid& grid, Batch& batch, long& pointNumber) {
    int code = ReadBatch(reader, model.kind, batch.points, batch.count);
    pointNumber += static_cast<long>(batch.count);
    for (std::size_t i = 0; i < batch.count; ++i) {
        batch.inside[i] = placement.Place(batch.points[i]);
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
    const PointPlacement placement(model);
    Batch batch;
    pointNumber = 1;
    int code = 0;
    do {
        code = PrepareBatch(reader, model, placement, grid, batch, pointNumber);
        if (code == 0) WriteBatch(batch, grid, method, writer);
    } while (code == 0 && batch.count == kBatchSize);
    if (code != 0) return code;
    return writer.Finish() ? 0 : kOutputNotCreated;
}

}  // namespace undix
