// Where the calculator serves a point of INPUT.USR: the pair's order, the
// model's extent with its tolerance, and longitudes that wrap.
#pragma once

#include "interpolation.hpp"
#include "model_file.hpp"

namespace undix {

// The point of a pair as INPUT.USR gives it: (latitude, longitude) for a
// geographical model, (easting, northing) for a grid model.
GridPoint PointFromPair(CoordinateKind kind, double first, double second);

// The extent whose points are interpolated: the model's, up to 0.0001 beyond
// it, and not beyond its last row and column of nodes whatever its maxima
// say. A geographical model whose limits are radians (spanning at most one
// turn) also serves a longitude outside its range at that longitude plus or
// minus whole turns, where that falls inside; of two such places, the
// easternmost. One whose limits are no radians (degrees written by mistake,
// which the writer now refuses) is served as it lies, without turns.
class PointPlacement {
  public:
    explicit PointPlacement(const ModelGrid& model);

    // Moves `point` to where it is served; false for a point outside the
    // model. A point inside as it stands is left exactly as it is.
    bool Place(GridPoint& point) const {
        return IsInside(point) || (wraps_ && PlaceTurnsAway(point));
    }

  private:
    bool IsInside(GridPoint point) const {
        return served_.rowMin - kInsideTolerance <= point.row &&
               point.row <= served_.rowMax + kInsideTolerance &&
               served_.columnMin - kInsideTolerance <= point.column &&
               point.column <= served_.columnMax + kInsideTolerance;
    }
    bool PlaceTurnsAway(GridPoint& point) const;

    Limits served_;
    bool wraps_;
};

// The separation the calculator writes for `point`: the method's result
// where the point is served, 32767 elsewhere.
double SeparationAt(const NodeGrid& grid, const PointPlacement& placement,
                    InterpolationMethod method, GridPoint point);

}  // namespace undix
