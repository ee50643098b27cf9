#include "point_loop.hpp"

#include "point_stream.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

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

}  // namespace

int ProcessPoints(const ModelGrid& model, InterpolationMethod method, std::FILE* input,
                  std::FILE* output, long& pointNumber) {
    NumberReader reader(input);
    ValueWriter writer(output);
    const std::uint32_t rows = model.Rows();
    for (pointNumber = 1;; ++pointNumber) {
        double first, second;
        NumberReader::Status status = reader.Next(first);
        if (status == NumberReader::Status::End) break;
        if (status == NumberReader::Status::Number) status = reader.Next(second);
        if (status != NumberReader::Status::Number) {
            return reader.Failed() ? kInputNotOpened : kInputNotPairs;
        }
        GridPoint point = PointFromPair(model.kind, first, second);
        double separation = kNoValue;
        if (IsInside(model.limite, point)) {
            separation = method(rows, model.columns, model.columnSpacing, model.rowSpacing,
                                model.basevalue, model.divisor, model.limite, point, model.values);
        }
        writer.Write(separation);
    }
    if (reader.Failed()) return kInputNotOpened;
    return writer.Finish() ? 0 : kOutputNotCreated;
}

}  // namespace undix
