/*
 * Reads the wizard's text table in two passes over the same stretch of the file. The first counts
 * the lines that are not blank, so that the point table can be sized once; the second splits each
 * line, has PointParser convert it and store it as a point, and collects the range of the
 * separations. That range then gives the offset and the units code. Both passes report through one
 * ProgressBlocks, and bReadingFile in the shared state is true only while they run, so each way
 * out after them has to clear it.
 */
#include "generic_reader.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "column_roles.hpp"
#include "line_splitter.hpp"
#include "numbers.hpp"
#include "separation_range.hpp"
#include "text_file.hpp"

namespace brivane {

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr std::uint64_t kBytesPerProgressLine = 12800;
// The file is read twice, and both passes fill one bar that only moves
// forward: counting the lines its first part, reading them the second;
// sorting and writing the model the rest, up to 100 % once it is in place.
constexpr long kCountedPercent = 45, kReadPercent = 90;

struct UnitFactors {
    double coordinate = 1.0;
    double separation = 1.0;
};

// Gons and decimal degrees become radians, so 100 gon gives pi/2. Radians need no factor, and
// neither do sexagesimal angles, since DmsToRadians has already turned them. Separations beside
// geographical coordinates are taken as metres.
UnitFactors FactorsFor(int coordinateType, const WindowSettings& settings) {
    if (coordinateType == kGeographical) {
        if (settings.iAngularUnits == kAngularGons) return {kPiTenDigits / 200, 1.0};
        if (settings.iAngularUnits == kAngularDecimalDegrees) return {kPiTenDigits / 180, 1.0};
        return {};
    }
    bool feet =
        settings.iLinearUnits == kLinearInternationalFeet || settings.iLinearUnits == kLinearUsFeet;
    return feet ? UnitFactors{kMetresPerFoot, kMetresPerFoot} : UnitFactors{};
}

// Shows the progress once per block of lines, and tells whether the user
// asked the read to stop.
class ProgressBlocks {
  public:
    // A block is as many lines as the file has lots of 12800 bytes, so long files don't redraw the
    // bar too often: 1,280,000 bytes give a length of 100 and a redraw at every 101st line, while
    // a file under 12800 bytes redraws at each counted line.
    ProgressBlocks(UserInterface& ui, const TextFile& file)
        : ui_(ui), file_(file), length_(file.Size() / kBytesPerProgressLine) {}

    // The pass that follows fills the bar from `firstPercent` to `lastPercent`.
    void StartPass(long firstPercent, long lastPercent) {
        first_ = firstPercent, last_ = lastPercent, counter_ = 0;
    }

    // Counts one line; false when the read is to stop.
    bool Count() {
        // Between redraws the stop request is still asked for at each line, so a stop does not
        // wait for the end of a block.
        if (++counter_ > length_) {
            counter_ = 0;
            return ShowReadProgress(ui_, file_.Position() + 1, file_.Size(), first_, last_);
        }
        return !ui_.StopRequested();
    }

  private:
    UserInterface& ui_;
    const TextFile& file_;
    std::uint64_t length_;
    std::uint64_t counter_ = 0;
    long first_ = 0, last_ = 100;
};

// Only the space character is trimmed, a tab stays. For "  A1 " the first and last other
// characters are at 2 and 3, so 3 - 2 + 1 = 2 characters are kept.
std::string_view TrimSpaces(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One accepted line turned into a point.
class PointParser {
  public:
    // Units, hemisphere and coordinate type are settled here once for the whole read. The state is
    // held by reference and must outlive the parser.
    PointParser(const SharedState& state, const WindowSettings& settings)
        : state_(state),
          sexagesimal_(settings.iAngularUnits == kAngularSexagesimal),
          factors_(FactorsFor(state.iCoordinateType, settings)),
          sign_(settings.iHemisphere == kHemisphereSouth ? -1.0 : 1.0) {}

    // Writes point k from the fields; false when an angle is beyond its limits.
    bool Parse(const std::vector<LineField>& fields, int count, PointTable& points, long k) const {
        double x = 0, y = 0;
        bool hasCoordinates = Coordinates(fields, count, x, y);
        double separation =
            TextToDouble(Field(fields, count, kRoleSeparation)) * factors_.separation;
        // WrapAndCheck may change x, so it has to run before x is stored. A refused line leaves
        // point k unwritten.
        if (hasCoordinates && state_.iCoordinateType == kGeographical && !WrapAndCheck(x, y)) {
            return false;
        }
        if (hasCoordinates) points.At(kFieldX, k) = x, points.At(kFieldY, k) = y;
        points.At(kFieldSeparation, k) = separation;
        // Has to follow the storing of the separation, which it replaces by the marker; ReadPoints
        // looks for that marker to keep the point out of the range.
        if (IsExcluded(fields, count)) {
            points.At(kFieldSeparation, k) = kNoSeparation;
            points.At(kFieldExclusion, k) = kExcludedMark;
        }
        return true;
    }

  private:
    std::string_view Field(const std::vector<LineField>& fields, int count, int role) const {
        return FieldText(fields, count, state_.iRoleColumn[role]);
    }

    // Minutes and seconds are found at the two role numbers after the degrees, so the three roles
    // of an angle must stay consecutive and in this order.
    double Dms(const std::vector<LineField>& fields, int count, int degreesRole) const {
        return DmsToRadians(NumberAfterLetters(Field(fields, count, degreesRole)),
                            NumberAfterLetters(Field(fields, count, degreesRole + 1)),
                            NumberAfterLetters(Field(fields, count, degreesRole + 2)));
    }

    // False when the line is too short for sexagesimal coordinates.
    bool Coordinates(const std::vector<LineField>& fields, int count, double& x, double& y) const {
        if (sexagesimal_) {
            if (count < state_.iRoleColumn[kRoleLatitudeSeconds]) return false;
            x = Dms(fields, count, kRoleLongitudeDegrees) * factors_.coordinate;
            y = (sign_ * Dms(fields, count, kRoleLatitudeDegrees)) * factors_.coordinate;
        } else {
            x = TextToDouble(Field(fields, count, kRoleX)) * factors_.coordinate;
            // The sign multiplies whatever was read: with the southern hemisphere chosen, 33.5
            // becomes -33.5 and a value already written as -33.5 becomes 33.5.
            y = (TextToDouble(Field(fields, count, kRoleY)) * factors_.coordinate) * sign_;
        }
        return true;
    }

    // Longitude wrapped once into -pi..pi; both angles within -pi..pi.
    static bool WrapAndCheck(double& x, double y) {
        // Longitudes counted from 0 to 360 degrees are brought to -180 to 180: 350 degrees becomes
        // -10. One turn is taken off at most, so 550 degrees becomes 190 and is refused.
        if (x > kPiTwelveDigits) x -= kTwoPiTwelveDigits;
        return !(x < -kPiTwelveDigits || x > kPiTwelveDigits || y < -kPiTwelveDigits ||
                 y > kPiTwelveDigits);
    }

    // The code is compared as text, not as a number: with the filter "99" a field " 99 " matches
    // and "99.0" does not. The filter's own spaces are not trimmed.
    bool IsExcluded(const std::vector<LineField>& fields, int count) const {
        return state_.iRoleColumn[kRoleCode] != kNoColumn && state_.bExcludeCode &&
               TrimSpaces(Field(fields, count, kRoleCode)) == state_.sCodeFilter;
    }

    const SharedState& state_;
    bool sexagesimal_;
    UnitFactors factors_;
    double sign_;
};

enum class Outcome { Read, Stopped, OutsideLimits };

// First pass: the lines holding more than spaces. Nothing when stopped.
std::optional<long> CountLines(TextFile& file, ProgressBlocks& progress) {
    long count = 0;
    std::string_view line;
    while (file.ReadLine(line)) {
        // An upper limit for the points, since lines of one or two fields are counted here but not
        // accepted by ReadPoints.
        if (HasNonSpace(line)) ++count;
        if (!progress.Count()) return std::nullopt;
    }
    return count;
}

// Second pass: every accepted line into the next point.
Outcome ReadPoints(TextFile& file, ProgressBlocks& progress, SharedState& state,
                   const PointParser& parser, SeparationRange& range, long& k) {
    std::vector<LineField> fields;
    std::string_view line;
    while (file.ReadLine(line)) {
        if (!HasNonSpace(line)) continue;  // neither counted nor accepted
        int count = SplitLine(line, state.sDelimiter, kMaxFields, fields, state.iConsecutiveAsOne);
        // Lines of fewer than three fields, such as short titles, are passed over without using up
        // a point number, so the points stay without gaps.
        if (count <= 2) continue;
        ++k;
        if (!progress.Count()) return Outcome::Stopped;
        if (k > state.dPoints.UpperBound()) state.dPoints.ResizeKeeping(k);  // the file grew
        if (!parser.Parse(fields, count, state.dPoints, k)) return Outcome::OutsideLimits;
        double separation = state.dPoints.At(kFieldSeparation, k);
        // The marker of an excluded point is no measured value and would stretch the range, and
        // with it the offset and the units code.
        if (separation != kNoSeparation) range.Take(separation);
    }
    return Outcome::Read;
}

bool Refuse(SharedState& state, UserInterface& ui, const std::string& message) {
    state.bReadingFile = false;
    ui.ShowMessage(MessageStyle::Critical, "Brivane", message, MessageButtons::Ok);
    return false;
}

// A stop in the first pass leaves dPoints as it was before the read; one in the second leaves it
// resized and only partly filled.
bool Stop(SharedState& state, UserInterface& ui) {
    state.bReadingFile = false;
    ui.HidePage(Page::Form_Reader_3);
    ui.ShowPage(Page::Form_Reader_2);
    return false;
}

}  // namespace

bool ReadGenericTextFile(SharedState& state, const WindowSettings& settings, UserInterface& ui,
                         const std::string& path, double& offset, int& unitsCode) {
    // Set before the first way out, so a failed read gives an offset of 0; unitsCode is written
    // only when the read succeeds.
    offset = 0;
    TextFile file;
    if (!file.Open(path)) return Refuse(state, ui, "The file " + path + " cannot be opened.");
    file.SkipLines(state.iStartLine - 1);
    if (file.AtEnd()) {
        return Refuse(state, ui,
                      "The file " + path + " has no lines to read from line " +
                          std::to_string(std::max(state.iStartLine, 1)) + " on.");
    }
    state.bReadingFile = true;
    // Taken after the skipped lines, so that the second pass starts at the same line as the count.
    const std::uint64_t start = file.Position();
    ui.ShowProgressBar();
    ProgressBlocks progress(ui, file);
    progress.StartPass(0, kCountedPercent);
    std::optional<long> lines = CountLines(file, progress);
    if (!lines) return Stop(state, ui);

    state.dPoints.ResizeDiscarding(*lines);
    file.Seek(start);
    SeparationRange range;
    long k = 0;
    progress.StartPass(kCountedPercent, kReadPercent);
    Outcome outcome = ReadPoints(file, progress, state, PointParser(state, settings), range, k);
    if (outcome == Outcome::Stopped) return Stop(state, ui);
    if (outcome == Outcome::OutsideLimits) {
        state.bReadingFile = false;
        ui.ShowMessage(MessageStyle::Critical, "ERROR", "ANGULAR VALUES OUTSIDE LIMITS",
                       MessageButtons::Ok);
        return false;
    }
    // Without an accepted line the range has taken no value, and the offset stays 0. It must be
    // final before the next statement, which judges the units against it.
    if (k > 0) offset = range.Offset();
    unitsCode = range.UnitsCode(offset);
    // Cuts the rows reserved for lines that were counted but not accepted: 100 counted lines with
    // 3 titles of one field leave 97 points.
    state.dPoints.ResizeKeeping(k);
    state.bReadingFile = false;
    return true;
}

// Looks from the first line of the file, whatever iStartLine says, and stops at the first line
// that is not blank.
bool HoldsLinesToRead(const std::string& path) {
    TextFile file;
    if (!file.Open(path)) return true;
    std::string_view line;
    while (file.ReadLine(line)) {
        if (HasNonSpace(line)) return true;
    }
    return false;
}

}  // namespace brivane
