/*
 * Answers separation queries for typed points, from text to output. A point's two texts are parsed
 * into the number pair the calculator takes, either straight from a list or line by line from a
 * stream; the finder then turns that pair into separation text, and the writer prints it as a
 * plain line or a JSON entry. Parsing has to come before finding, since the finder reads only the
 * parsed numbers. Failed parsing is reported through a `why` string instead of an exception.
 */
#include "separation_query.hpp"

#include <numbers>
#include <sstream>

#include "angle_text.hpp"
#include "point_stream.hpp"

namespace udm {

namespace {

// What Undix writes for a point without a value.
const std::string kNoValueText = undix::SeparationText(undix::kNoValue);

// The "[Interpolation]" value that makes Undix run each method.
const char* ConfiguredNumber(const std::string& method) {
    // Bilinear has no test of its own: it, and any name not matched here, gets "1".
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

// The numbers in `point` are set only once both angles are read, so a refusal leaves them as they
// were. Latitude is tried first, and its fault is the one reported when both are wrong.
bool ReadGeographical(TypedPoint& point, std::string& why) {
    std::optional<double> latitude = ReadAngle(point.first, Axis::Latitude, why);
    if (!latitude) return false;
    std::optional<double> longitude = ReadAngle(point.second, Axis::Longitude, why);
    if (!longitude) return false;
    point.degreesFirst = *latitude, point.degreesSecond = *longitude;
    constexpr double kRadiansPerDegree = std::numbers::pi / 180;
    // The calculator takes radians, so 52.5 degrees becomes about 0.9163; the degrees are kept
    // beside them for the JSON output.
    point.inputFirst = *latitude * kRadiansPerDegree;
    point.inputSecond = *longitude * kRadiansPerDegree;
    return true;
}

bool ReadGrid(TypedPoint& point, std::string& why) {
    std::optional<double> easting = ParseDecimal(point.first);
    std::optional<double> northing = ParseDecimal(point.second);
    if (!easting || !northing) {
        // When both texts fail, the first is the one named.
        why = (easting ? point.second : point.first) + " is not a number of metres";
        return false;
    }
    point.inputFirst = *easting, point.inputSecond = *northing;
    return true;
}

}  // namespace

// Any kind other than Geodetic is read as a grid in metres.
bool ReadPoint(const undix::ModelGrid& model, TypedPoint& point, std::string& why) {
    return model.kind == undix::CoordinateKind::Geodetic ? ReadGeographical(point, why)
                                                         : ReadGrid(point, why);
}

std::optional<std::vector<TypedPoint>> ReadPoints(const undix::ModelGrid& model,
                                                  const std::vector<std::string>& texts,
                                                  std::string& why) {
    std::vector<TypedPoint> points;
    // Testing i + 1 keeps the second text of each pair inside the list and also holds for an empty
    // one, where size() - 1 would wrap around. A last text without a partner is not read: five
    // texts give two points.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        TypedPoint point{texts[i], texts[i + 1]};
        // One unreadable point discards the whole list, so callers get all the points or none.
        if (!ReadPoint(model, point, why)) return std::nullopt;
        points.push_back(point);
    }
    return points;
}

// `first` and `second` are written only when a point is returned, and `why` only on a refusal.
PointLines::Next PointLines::Read(std::string& first, std::string& second, std::string& why) {
    // Far longer than two coordinates in any notation, with blanks between.
    constexpr std::streamsize kLongestLine = 4096;
    char line[kLongestLine + 1];
    // getline fails when the buffer fills before the line ends, but has then still extracted
    // characters; the gcount test lets that case into the loop to be reported. At the end of the
    // stream nothing is extracted, and the loop stops.
    while (in_.getline(line, sizeof line) || in_.gcount() > 0) {
        ++number_;
        // A line of 4096 characters still fits, one of 4097 does not. The stream stays in its
        // failed state afterwards, so a further Read returns End.
        if (in_.fail() && !in_.eof()) {
            why = "line " + std::to_string(number_) + " is longer than " +
                  std::to_string(kLongestLine) + " characters, more than two coordinates take";
            return Next::Refused;
        }
        std::istringstream words(line);
        std::string coordinates[2], more;
        words >> coordinates[0] >> coordinates[1] >> more;
        // Blank lines are skipped but already counted, so the numbers in messages match those of
        // the input.
        if (coordinates[0].empty()) continue;
        if (coordinates[1].empty() || !more.empty()) {
            // Starts from the words already taken, and the loop adds the rest: for five words, 3
            // plus 2.
            std::size_t count = coordinates[1].empty() ? 1 : 3;
            for (std::string word; words >> word;) ++count;
            why = "line " + std::to_string(number_) + " holds " + std::to_string(count) +
                  " words, not two coordinates";
            return Next::Refused;
        }
        first = std::move(coordinates[0]), second = std::move(coordinates[1]);
        return Next::Point;
    }
    return Next::End;
}

// Prepares the grid, the placement and the method once, so that each point costs only its own
// lookup.
SeparationFinder::SeparationFinder(const undix::ModelGrid& model, const std::string& method)
    : kind_(model.kind),
      grid_(model),
      placement_(model),
      interpolate_(undix::MethodFor(ConfiguredNumber(method))) {}

// Uses inputFirst and inputSecond alone, so `point` must have been through ReadPoint; otherwise
// both are still 0.
std::string SeparationFinder::SeparationOf(const TypedPoint& point) const {
    undix::GridPoint at = undix::PointFromPair(kind_, point.inputFirst, point.inputSecond);
    return undix::SeparationText(undix::SeparationAt(grid_, placement_, interpolate_, at));
}

SeparationWriter::SeparationWriter(const undix::ModelGrid& model, const Command& command,
                                   std::ostream& out)
    : geographical_(model.kind == undix::CoordinateKind::Geodetic), out_(out) {
    // Whether json_ holds a writer is what Write later goes by to choose the format. The "points"
    // array is left open here for the entries to come.
    if (!command.json) return;
    json_.emplace(out);
    json_->Text("file", command.model);
    json_->Text("method", command.method);
    json_->OpenArray("points");
}

void SeparationWriter::Write(const TypedPoint& point, const std::string& separation) {
    if (!json_) {
        out_ << (separation == kNoValueText ? "no value" : separation) << '\n';
        return;
    }
    json_->Open("");
    json_->Text("input", point.first + " " + point.second);
    if (geographical_) {
        json_->Number("latitude", point.degreesFirst);
        json_->Number("longitude", point.degreesSecond);
    } else {
        json_->Number("easting", point.inputFirst);
        json_->Number("northing", point.inputSecond);
    }
    // A missing value is recognised by comparing texts, so `separation` has to be the finder's
    // text, unaltered.
    if (separation == kNoValueText) {
        json_->Null("separation");
    } else {
        // The text is handed on without a conversion to double here, which could change its
        // digits.
        json_->NumberText("separation", separation);
    }
    json_->Close();
}

}  // namespace udm
