// The "Netherlands" and "Switzerland" readers: one grid row per line, rows
// from north to south, each line's values from west to east. Every line that
// does not hold exactly a row's number of values (titles, comments, blank
// lines) is skipped wherever it stands; the end of the file ends the grid.
// The origin and the width are fixed per layout, the spacing comes from the
// settings.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "line_splitter.hpp"
#include "separation_range.hpp"

namespace brivane {

namespace {

constexpr std::string_view kSpace = " ";

constexpr int kNetherlandsColumns = 52;
constexpr double kNetherlandsLongitude = 3.123;  // 3°12'30", packed DDD.MMSS
constexpr double kNetherlandsLatitude = 53.403;  // 53°40'30"

constexpr int kSwitzerlandColumns = 361;
constexpr double kSwitzerlandEasting = 480000;
constexpr double kSwitzerlandNorthing = 302000;

// The fixed part of a layout: the row's width and the position of its
// first column and first row.
struct RowLayout {
    int columns;
    double originX;
    double originY;
};

// The line's fields cut at spaces, as many as a row has at most.
int SplitRowLine(std::string_view line, int columns, std::vector<LineField>& fields) {
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    return SplitLine(line, kSpace, columns, fields, true);
}

// Stores the fields of the `row`th row line as the next row of points.
void StoreRow(SharedState& state, const RowLayout& layout, const std::vector<LineField>& fields,
              long row, SeparationRange& extremes) {
    PointTable& points = state.dPoints;
    const long before = points.UpperBound();
    points.ResizeKeeping(before + layout.columns);
    const double y = layout.originY - static_cast<double>(row - 1) * state.dSpacingY;
    for (int c = 1; c <= layout.columns; ++c) {
        const long k = before + c;
        points.At(kFieldX, k) = (c - 1) * state.dSpacingX + layout.originX;
        points.At(kFieldY, k) = y;
        // The code is compared as written: "99.9990" is a value, not the code "99.999".
        if (fields[c].Text == state.sCodeFilter) {
            points.At(kFieldSeparation, k) = kNoSeparation;
            points.At(kFieldExclusion, k) = kExcludedMark;
        } else {
            const double separation = TextToDouble(fields[c].Text);
            points.At(kFieldSeparation, k) = separation;
            points.At(kFieldExclusion, k) = 0;
            extremes.Take(separation);
        }
    }
}

bool ReadRowPerLine(SharedState& state, UserInterface& ui, const std::string& path,
                    const RowLayout& layout, double& offset, int& unitsCode) {
    TextFile file;
    OpenConverterFile(file, path);
    ui.ShowProgressBar();
    state.dPoints.ResizeDiscarding(0);
    std::vector<LineField> fields;
    SeparationRange extremes;
    long row = 0;
    std::string_view line;
    while (file.ReadLine(line)) {
        if (SplitRowLine(line, layout.columns, fields) != layout.columns) continue;
        ++row;
        StopIfAsked(ShowReadProgress(ui, file.Position() + 1, file.Size()));
        StoreRow(state, layout, fields, row, extremes);
    }
    file.Close();
    // Without any row the extremes stay at the marker, which is accepted.
    ComputeOffsetAndUnits(extremes.Lowest(), extremes.Highest(), offset, unitsCode);
    return true;
}

}  // namespace

bool ConvertFileNetherlands(SharedState& state, const WindowSettings& /*settings*/,
                            UserInterface& ui, const std::string& path, double& offset,
                            int& unitsCode) {
    return RunConverter(ui, "ConvertFileNetherlands", [&] {
        const RowLayout layout{kNetherlandsColumns, PackedDmsToRadians(kNetherlandsLongitude),
                               PackedDmsToRadians(kNetherlandsLatitude)};
        return ReadRowPerLine(state, ui, path, layout, offset, unitsCode);
    });
}

bool ConvertFileSwitzerland(SharedState& state, const WindowSettings& /*settings*/,
                            UserInterface& ui, const std::string& path, double& offset,
                            int& unitsCode) {
    return RunConverter(ui, "ConvertFileSwitzerland", [&] {
        const RowLayout layout{kSwitzerlandColumns, kSwitzerlandEasting, kSwitzerlandNorthing};
        return ReadRowPerLine(state, ui, path, layout, offset, unitsCode);
    });
}

}  // namespace brivane
