#include "separation_query.hpp"

#include <numbers>
#include <sstream>

#include "angle_text.hpp"
#include "interpolation.hpp"
#include "json_writer.hpp"
#include "point_placement.hpp"
#include "point_stream.hpp"

namespace udm {

namespace {

// What Undix writes for a point without a value.
const std::string kNoValueText = undix::SeparationText(undix::kNoValue);

// The "[Interpolation]" value that makes Undix run each method.
const char* ConfiguredNumber(const std::string& method) {
    if (method == "bicubic") return "2";
    if (method == "reciprocal") return "3";
    if (method == "biquadratic") return "4";
    return "1";
}

// The angle of `text`; nothing, with the reason in `why`, for no angle.
std::optional<double> ReadAngle(const std::string& text, Axis axis, std::string& why) {
    std::string reason;
    std::optional<double> degrees = ParseAngle(text, axis, reason);
    if (!degrees) {
        why = text + (axis == Axis::Latitude ? " is not a latitude" : " is not a longitude") +
              (reason.empty() ? "" : ": " + reason);
    }
    return degrees;
}

bool ReadGeographical(TypedPoint& point, std::string& why) {
    std::optional<double> latitude = ReadAngle(point.first, Axis::Latitude, why);
    if (!latitude) return false;
    std::optional<double> longitude = ReadAngle(point.second, Axis::Longitude, why);
    if (!longitude) return false;
    point.degreesFirst = *latitude, point.degreesSecond = *longitude;
    constexpr double kRadiansPerDegree = std::numbers::pi / 180;
    point.inputFirst = *latitude * kRadiansPerDegree;
    point.inputSecond = *longitude * kRadiansPerDegree;
    return true;
}

bool ReadGrid(TypedPoint& point, std::string& why) {
    std::optional<double> easting = ParseDecimal(point.first);
    std::optional<double> northing = ParseDecimal(point.second);
    if (!easting || !northing) {
        why = (easting ? point.second : point.first) + " is not a number of metres";
        return false;
    }
    point.inputFirst = *easting, point.inputSecond = *northing;
    return true;
}

}  // namespace

std::optional<std::vector<TypedPoint>> ReadPoints(const undix::ModelGrid& model,
                                                  const std::vector<std::string>& texts,
                                                  std::string& why) {
    std::vector<TypedPoint> points;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        TypedPoint point{texts[i], texts[i + 1]};
        bool read = model.kind == undix::CoordinateKind::Geodetic ? ReadGeographical(point, why)
                                                                  : ReadGrid(point, why);
        if (!read) return std::nullopt;
        points.push_back(point);
    }
    return points;
}

bool ReadLines(std::istream& in, std::vector<std::string>& texts, std::string& why) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> coordinates;
        for (std::string word; words >> word;) coordinates.push_back(word);
        if (coordinates.empty()) continue;
        if (coordinates.size() != 2) {
            why = "line " + std::to_string(number) + " holds " +
                  std::to_string(coordinates.size()) + " words, not two coordinates";
            return false;
        }
        texts.insert(texts.end(), coordinates.begin(), coordinates.end());
    }
    return true;
}

std::vector<std::string> Separations(const undix::ModelGrid& model, const std::string& method,
                                     const std::vector<TypedPoint>& points) {
    const undix::NodeGrid grid(model);
    const undix::PointPlacement placement(model);
    const undix::InterpolationMethod interpolate = undix::MethodFor(ConfiguredNumber(method));
    std::vector<std::string> separations;
    for (const TypedPoint& point : points) {
        undix::GridPoint at = undix::PointFromPair(model.kind, point.inputFirst, point.inputSecond);
        separations.push_back(
            undix::SeparationText(undix::SeparationAt(grid, placement, interpolate, at)));
    }
    return separations;
}

void PrintSeparations(std::ostream& out, const std::vector<std::string>& separations) {
    for (const std::string& text : separations) {
        out << (text == kNoValueText ? "no value" : text) << '\n';
    }
}

void PrintSeparationsJson(std::ostream& out, const Command& command, const undix::ModelGrid& model,
                          const std::vector<TypedPoint>& points,
                          const std::vector<std::string>& separations) {
    const bool geographical = model.kind == undix::CoordinateKind::Geodetic;
    JsonWriter json(out);
    json.Text("file", command.model);
    json.Text("method", command.method);
    json.OpenArray("points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        json.Open("");
        json.Text("input", points[i].first + " " + points[i].second);
        if (geographical) {
            json.Number("latitude", points[i].degreesFirst);
            json.Number("longitude", points[i].degreesSecond);
        } else {
            json.Number("easting", points[i].inputFirst);
            json.Number("northing", points[i].inputSecond);
        }
        if (separations[i] == kNoValueText) {
            json.Null("separation");
        } else {
            json.NumberText("separation", separations[i]);
        }
        json.Close();
    }
    json.Close();
}

}  // namespace udm
