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
#include "model_reading.hpp"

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

// The coordinates of the lines of `in`, two a line; blank lines are passed
// over. False, with the reason in `why`, for a line of another count.
bool ReadLines(std::istream& in, std::vector<std::string>& texts, std::string& why);

// The separation text Undix writes for each point with the method `method`
// (bilinear, bicubic, reciprocal or biquadratic).
std::vector<std::string> Separations(const undix::ModelGrid& model, const std::string& method,
                                     const std::vector<TypedPoint>& points);

void PrintSeparations(std::ostream& out, const std::vector<std::string>& separations);
void PrintSeparationsJson(std::ostream& out, const Command& command, const undix::ModelGrid& model,
                          const std::vector<TypedPoint>& points,
                          const std::vector<std::string>& separations);

}  // namespace udm
