// `udm at`: the separation at points a user types, through the calculator's
// own loader, placement and methods, so that each answer is what Undix
// writes into OUTPUT.USR for the same point and method.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "grid_addressing.hpp"
#include "interpolation.hpp"
#include "json_writer.hpp"
#include "model_reading.hpp"
#include "point_placement.hpp"

namespace udm {

// A point as typed, and the pair of numbers INPUT.USR would hold for it
// (latitude, longitude in radians; or easting, northing in metres).
struct TypedPoint {
    std::string first, second;
    double inputFirst = 0, inputSecond = 0;
    double degreesFirst = 0, degreesSecond = 0;  // a geographical model's, as typed
};

// Reads the points of `texts` (two a point) for `model`; nothing, with the
// reason in `why`, when a text is no coordinate.
std::optional<std::vector<TypedPoint>> ReadPoints(const undix::ModelGrid& model,
                                                  const std::vector<std::string>& texts,
                                                  std::string& why);

// The lines of a stream of points, one at a time, so that the memory stays
// the same whatever the stream's length.
class PointLines {
  public:
    explicit PointLines(std::istream& in) : in_(in) {}

    enum class Next { Point, End, Refused };
    // The coordinates of the next line that is not blank, two a line. Refused,
    // with the reason in `why`, for a line of another count or longer than
    // any line of two coordinates.
    Next Read(std::string& first, std::string& second, std::string& why);

  private:
    std::istream& in_;
    long number_ = 0;  // of the line read last
};

// The separation text Undix writes for a point of `model` with the method
// `method` (bilinear, bicubic, reciprocal or biquadratic).
class SeparationFinder {
  public:
    SeparationFinder(const undix::ModelGrid& model, const std::string& method);
    std::string SeparationOf(const TypedPoint& point) const;

  private:
    undix::CoordinateKind kind_;
    undix::NodeGrid grid_;
    undix::PointPlacement placement_;
    undix::InterpolationMethod interpolate_;
};

// Separations written as they are answered: in text, one a line ("no value"
// where Undix writes 32767), or as one JSON object naming `command`'s model
// and method, closed when the writer ends.
class SeparationWriter {
  public:
    SeparationWriter(const undix::ModelGrid& model, const Command& command, std::ostream& out);
    void Write(const TypedPoint& point, const std::string& separation);

  private:
    bool geographical_;
    std::ostream& out_;
    std::optional<JsonWriter> json_;
};

// Reads the point of `point.first` and `point.second` for `model`; false, with
// the reason in `why`, when a text is no coordinate.
bool ReadPoint(const undix::ModelGrid& model, TypedPoint& point, std::string& why);

}  // namespace udm
