// The "Catalunya GR file" reader: a header of backslash keywords and
// "key = value" assignments, then one separation per line, row by row from
// the northernmost row down, each row from west to east.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "line_splitter.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "ConvertFileGR";
constexpr std::string_view kDataKeyword = "\\DATA";
constexpr std::string_view kGridSetMark = "SET";
constexpr std::string_view kGeoidType = "GEOID(N)";
constexpr std::string_view kMetres = "M";
constexpr std::string_view kHelmert = "HELMERT";
constexpr std::string_view kRadians = "RAD";
constexpr std::string_view kDecimalDegrees = "GRA";
constexpr std::string_view kSexagesimal = "DEG";
constexpr int kUnitWords = 4;
constexpr int kPlainParameters = 4;         // RAD and GRA: X origin, Y origin, step, unused
constexpr int kSexagesimalParameters = 12;  // DEG: four triples
constexpr double kLowestStart = 999999.9;
constexpr double kHighestStart = -999999.9;
constexpr int kWgs1984 = kWgs1984Position + 1;  // the ellipsoid record number

enum Slot {
    kGridSet,
    kTypeCode,
    kItemUnits,
    kRowCount,
    kColumnCount,
    kOrientationCode,
    kParameterList,
    kParameterUnits,
    kPointCount,
    kSlotCount
};

enum Section { kNoSection, kType, kDescription, kOrientation, kAuxiliary };

struct SectionKeyword {
    std::string_view keyword;
    Section section;
    bool subSection;  // closed again by a line at its own indentation
};

constexpr SectionKeyword kSectionKeywords[] = {
    {"\\TYPE", kType, false},
    {"\\DESCRIPTION", kDescription, false},
    {"\\ORIENTATION PARAMETERS", kOrientation, true},
    {"\\AUXILIARY INFORMATION", kAuxiliary, true},
};
constexpr std::string_view kGridSetKeyword = "\\GRID SET";

struct SlotKey {
    Section section;
    std::string_view key;
    Slot slot;
};

constexpr SlotKey kSlotKeys[] = {
    {kType, "\\CODE", kTypeCode},
    {kDescription, "\\ITEM UNITS", kItemUnits},
    {kDescription, "\\NUMBER OF ROWS", kRowCount},
    {kDescription, "\\NUMBER OF COLUMNS", kColumnCount},
    {kOrientation, "\\CODE", kOrientationCode},
    {kOrientation, "\\LIST", kParameterList},
    {kOrientation, "\\UNITS", kParameterUnits},
    {kAuxiliary, "\\NUMBER OF POINTS", kPointCount},
};

struct Header {
    std::array<std::string, kSlotCount> slots;
    Section section = kNoSection;
    std::string subSectionPrefix;  // the sub-section's indentation and backslash
};

struct GridSize {
    std::int16_t rows, columns;
    std::int32_t points;
};

struct Orientation {
    double xOrigin, yOrigin, step;  // radians
};

struct Extremes {
    double lowest = kLowestStart, highest = kHighestStart;
};

// Only spaces are trimmed; a tab stays part of the text.
std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

std::string_view RequiredLine(TextFile& file) {
    std::string_view line;
    if (!file.ReadLine(line)) throw std::runtime_error("The file ends before its header.");
    return line;
}

void InterpretKeyword(Header& header, std::string_view line) {
    std::string keyword = UpperCase(TrimSpaces(line));
    if (keyword == kGridSetKeyword) header.slots[kGridSet] = kGridSetMark;
    for (const SectionKeyword& known : kSectionKeywords) {
        if (keyword != known.keyword) continue;
        header.section = known.section;
        if (known.subSection) header.subSectionPrefix = line.substr(0, line.find('\\') + 1);
    }
}

void InterpretAssignment(Header& header, std::string_view keyText, std::string_view value) {
    std::string key = UpperCase(TrimSpaces(keyText));
    for (const SlotKey& known : kSlotKeys) {
        if (known.section == header.section && known.key == key) {
            header.slots[known.slot] = TrimSpaces(value);
        }
    }
}

void InterpretHeaderLine(Header& header, std::string_view line) {
    // A line at the indentation of the open sub-section closes it.
    bool inSubSection = header.section == kOrientation || header.section == kAuxiliary;
    if (!header.subSectionPrefix.empty() && inSubSection &&
        line.starts_with(header.subSectionPrefix)) {
        header.section = kDescription;
        header.subSectionPrefix.clear();
    }
    std::vector<LineField> parts;
    int count = SplitLine(line, "=", 3, parts, false);  // more than two parts: ignored
    if (count == 1) InterpretKeyword(header, line);
    if (count == 2) InterpretAssignment(header, parts[1].Text, parts[2].Text);
}

// Reads the title and the header; true when the header ended with "\DATA".
bool ReadHeader(TextFile& file, Header& header) {
    RequiredLine(file);
    for (;;) {
        std::string_view line = RequiredLine(file);
        InterpretHeaderLine(header, line);
        if (line.starts_with(kDataKeyword)) return true;
        if (file.AtEnd()) return false;
    }
}

GridSize CheckedSize(const Header& header) {
    const auto& slots = header.slots;
    if (slots[kGridSet] != kGridSetMark || slots[kTypeCode] != kGeoidType ||
        UpperCase(slots[kItemUnits]) != kMetres) {
        throw FormatError();
    }
    std::int16_t rows = Count16(TextToDouble(slots[kRowCount]));
    std::int16_t columns = Count16(TextToDouble(slots[kColumnCount]));
    if (rows == 0 || columns == 0) throw FormatError();
    std::int32_t points = std::int32_t{rows} * columns;
    double announced = RoundHalfEven(TextToDouble(slots[kPointCount]));
    if (announced != 0 && announced != points) throw FormatError();
    return {rows, columns, points};
}

// Every value takes a line of at least one character and its line end: a
// file too short for the values announced is refused before the point table
// is sized for them.
void RefuseTooShort(const TextFile& file, std::int32_t points) {
    constexpr std::uint64_t kShortestValueLine = 2;
    if (file.Size() < file.Position() + kShortestValueLine * static_cast<std::uint64_t>(points)) {
        throw FormatError();
    }
}

Orientation ReadOrientation(const Header& header) {
    const auto& slots = header.slots;
    if (slots[kOrientationCode] != kHelmert || slots[kParameterList].empty()) throw FormatError();
    // Both lists are cut at every single space: two in a row give an empty word.
    std::vector<LineField> units, list;
    if (SplitLine(slots[kParameterUnits], " ", kMaxFields, units, false) != kUnitWords) {
        throw FormatError();
    }
    for (int j = 2; j <= kUnitWords; ++j) {
        if (units[j].Text != units[1].Text) throw FormatError();
    }
    std::string unit = UpperCase(TrimSpaces(units[1].Text));
    int entries = SplitLine(slots[kParameterList], " ", kMaxFields, list, false);
    auto entry = [&](int j) { return TextToDouble(list[j].Text); };
    auto triple = [&](int t) {
        return DmsToRadians(entry(3 * t - 2), entry(3 * t - 1), entry(3 * t));
    };
    if (unit == kRadians && entries == kPlainParameters) return {entry(1), entry(2), entry(3)};
    if (unit == kDecimalDegrees && entries == kPlainParameters) {
        return {DegreesToRadians(entry(1)), DegreesToRadians(entry(2)), DegreesToRadians(entry(3))};
    }
    if (unit == kSexagesimal && entries == kSexagesimalParameters)
        return {triple(1), triple(2), triple(3)};
    throw FormatError();
}

// The next value; it must not be 0 and must not end the file.
double ReadValue(TextFile& file) {
    std::string_view line;
    if (!file.ReadLine(line)) throw FormatError();
    double value = TextToDouble(line);  // before the line's buffer moves on
    if (file.AtEnd() || value == 0) throw FormatError();
    return value;
}

Extremes ReadValues(TextFile& file, const GridSize& size, const Orientation& grid,
                    PointTable& points, UserInterface& ui) {
    Extremes extremes;
    std::int32_t k = 1;
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c, ++k) {
            double value = ReadValue(file);
            points.At(kFieldX, k) = c * grid.step + grid.xOrigin;
            points.At(kFieldY, k) = (size.rows - 1 - r) * grid.step + grid.yOrigin;
            points.At(kFieldSeparation, k) = value;
            extremes.lowest = std::min(extremes.lowest, value);
            extremes.highest = std::max(extremes.highest, value);
        }
        // k is already the next point's number, so the last row shows above 100.
        double percent = std::floor(static_cast<double>(k) / size.points * 100);
        StopIfAsked(ShowProgressPercent(ui, static_cast<long>(percent)));
    }
    return extremes;
}

}  // namespace

bool ConvertFileGR(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                   const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        TextFile file;
        OpenConverterFile(file, path);
        ui.ShowProgressBar();
        Header header;
        if (!ReadHeader(file, header)) throw FormatError();
        GridSize size = CheckedSize(header);
        RefuseTooShort(file, size.points);
        state.dPoints.ResizeKeeping(size.points);
        Orientation grid = ReadOrientation(header);
        Extremes extremes = ReadValues(file, size, grid, state.dPoints, ui);
        file.Close();
        ComputeOffsetAndUnits(extremes.lowest, extremes.highest, offset, unitsCode);
        state.dSpacingX = state.dSpacingY = grid.step;
        state.iEllipsoid = kWgs1984;
        return true;
    });
}

}  // namespace brivane
