// The "Poland PL_Geoid_2011" reader: a tab-separated list of nodes, one per
// line (latitude, longitude in decimal degrees, separation), in any order and
// with gaps. A first pass finds the extent of the positions; the second
// places every node into the regular grid built from that extent and the
// spacing settings. Nodes no line fills stay in the table without a value,
// however few lines the list has.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "line_splitter.hpp"
#include "separation_range.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "ConvertFilePoland";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kCommentMark = "#";
constexpr int kDataFields = 3;  // latitude, longitude, separation; more are ignored
constexpr long kLinesPerProgress = 1001;
constexpr double kNoValueYet = 99999.999;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzzing runs under a memory limit that a full-sized table would exceed, and
// filling a large one would slow every run.
constexpr double kMostNodes = 250'000;
#else
// Far beyond any national model, and still a table that can be held.
constexpr double kMostNodes = 100'000'000;
#endif

struct Node {
    double latitude;   // radians
    double longitude;  // radians
    double separation;
};

// Least and greatest position of the data lines, taken by the first one, and
// whether there is any.
struct Extent {
    double leastLongitude = kNoValueYet, greatestLongitude = kNoValueYet;
    double leastLatitude = kNoValueYet, greatestLatitude = kNoValueYet;
    bool empty = true;

    void Take(const Node& node) {
        if (empty) {
            empty = false;
            leastLongitude = greatestLongitude = node.longitude;
            leastLatitude = greatestLatitude = node.latitude;
        }
        leastLongitude = std::min(leastLongitude, node.longitude);
        greatestLongitude = std::max(greatestLongitude, node.longitude);
        leastLatitude = std::min(leastLatitude, node.latitude);
        greatestLatitude = std::max(greatestLatitude, node.latitude);
    }
};

// The grid built over the extent; rows run from south to north.
struct Grid {
    double leastLongitude, leastLatitude;
    double spacingX, spacingY;
    long columns, rows;

    long Points() const { return rows * columns; }
};

// Reads the file's data lines pass after pass, counting every line read
// across the passes for the progress display.
class NodeList {
  public:
    NodeList(TextFile& file, UserInterface& ui) : file_(file), ui_(ui) {}

    // Calls `take` with the node of every data line, from the file's start.
    template <class Take>
    void Pass(Take take) {
        file_.Seek(0);
        std::string_view line;
        while (file_.ReadLine(line)) {
            if (++linesRead_ % kLinesPerProgress == 0) {
                StopIfAsked(ShowReadProgress(ui_, file_.Position() + 1, file_.Size()));
            }
            if (std::optional<Node> node = DataLine(line)) take(*node);
        }
    }

  private:
    std::optional<Node> DataLine(std::string_view line) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        int count = SplitLine(line, kTab, kDataFields, fields_, true);
        if (count < kDataFields || fields_[1].Text == kCommentMark) return std::nullopt;
        return Node{DegreesToRadians(TextToDouble(fields_[1].Text)),
                    DegreesToRadians(TextToDouble(fields_[2].Text)), TextToDouble(fields_[3].Text)};
    }

    TextFile& file_;
    UserInterface& ui_;
    long linesRead_ = 0;
    std::vector<LineField> fields_;
};

// The number of grid lines over `span`; a spacing that cannot divide it, or a
// count beyond any table that can be held, is a format error.
long GridLines(double span, double spacing) {
    if (!(std::isfinite(spacing) && spacing > 0)) throw FormatError();
    const double count = RoundHalfEven(span / spacing + 1);
    if (!(count >= 1 && count <= kMostNodes)) throw FormatError();
    return static_cast<long>(count);
}

// The grid over the extent; one of more nodes than any table that can be
// held is a format error, found before anything is reserved. A list without
// data lines has the single node of its (empty) extent.
Grid GridOver(const Extent& extent, const SharedState& state) {
    const long columns =
        GridLines(extent.greatestLongitude - extent.leastLongitude, state.dSpacingX);
    const long rows = GridLines(extent.greatestLatitude - extent.leastLatitude, state.dSpacingY);
    const double nodes = static_cast<double>(columns) * static_cast<double>(rows);
    if (nodes > kMostNodes) throw FormatError();
    return {extent.leastLongitude,
            extent.leastLatitude,
            state.dSpacingX,
            state.dSpacingY,
            columns,
            rows};
}

// Every node of the grid at its position, without a value.
void FillEmptyGrid(PointTable& points, const Grid& grid) {
    points.ResizeDiscarding(grid.Points());
    long k = 0;
    for (long r = 0; r < grid.rows; ++r) {
        for (long c = 0; c < grid.columns; ++c) {
            ++k;
            points.At(kFieldX, k) = static_cast<double>(c) * grid.spacingX + grid.leastLongitude;
            points.At(kFieldY, k) = static_cast<double>(r) * grid.spacingY + grid.leastLatitude;
            points.At(kFieldSeparation, k) = kNoSeparation;
            points.At(kFieldExclusion, k) = kExcludedMark;
        }
    }
}

// The point that holds the node nearest to `node`. Rounding halves to even
// can put a node of the far edge one step beyond the grid: a format error.
long PointAt(const Grid& grid, const Node& node) {
    const double c = RoundHalfEven((node.longitude - grid.leastLongitude) / grid.spacingX);
    const double r = RoundHalfEven((node.latitude - grid.leastLatitude) / grid.spacingY);
    if (!(c >= 0 && c < static_cast<double>(grid.columns) && r >= 0 &&
          r < static_cast<double>(grid.rows))) {
        throw FormatError();
    }
    return static_cast<long>(r) * grid.columns + static_cast<long>(c) + 1;
}

// Places every node at its grid point with its own position; a later line
// for the same point replaces an earlier one.
SeparationRange PlaceNodes(NodeList& list, PointTable& points, const Grid& grid) {
    SeparationRange extremes;
    list.Pass([&](const Node& node) {
        const long k = PointAt(grid, node);
        points.At(kFieldX, k) = node.longitude;
        points.At(kFieldY, k) = node.latitude;
        points.At(kFieldSeparation, k) = node.separation;
        points.At(kFieldExclusion, k) = 0;
        extremes.Take(node.separation);
    });
    return extremes;
}

}  // namespace

bool ConvertFilePoland(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                       const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        TextFile file;
        OpenConverterFile(file, path);
        ui.ShowProgressBar();
        NodeList list(file, ui);
        Extent extent;
        list.Pass([&](const Node& node) { extent.Take(node); });
        const Grid grid = GridOver(extent, state);
        FillEmptyGrid(state.dPoints, grid);
        const SeparationRange extremes = PlaceNodes(list, state.dPoints, grid);
        file.Close();
        // Without any data line the extremes stay at the marker, which is accepted.
        ComputeOffsetAndUnits(extremes.Lowest(), extremes.Highest(), offset, unitsCode);
        return true;
    });
}

}  // namespace brivane
