// "La Reunion": a geographic grid given by three header lines (latitude
// bounds, longitude bounds, steps, in decimal degrees), then the separations
// row by row from north to south, each row wrapped over lines of at most
// eight values. Numbers take "." as their only decimal mark.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "line_splitter.hpp"
#include "separation_range.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "ConvertFileLaReunion";
constexpr char kSeparator[] = " ";
constexpr int kHeaderFields = 2;  // further fields of a header line are ignored
constexpr int kValuesPerLine = 8;
constexpr double kFileNoValueMark = 9999;  // the file's mark of a node without a value

struct Header {
    double south, north, west, east, stepY, stepX;  // radians
};

struct Grid {
    long rows, columns, linesPerRow;
};

// Fields 1 and 2 of the next header line, in radians.
std::pair<double, double> ReadHeaderLine(TextFile& file, std::vector<LineField>& fields) {
    std::string_view line;
    if (!file.ReadLine(line)) throw std::runtime_error("The file ends within its header.");
    int count = SplitLine(line, kSeparator, kHeaderFields, fields, true);
    if (count < kHeaderFields)
        throw std::runtime_error("A header line holds fewer than two numbers.");
    return {DegreesToRadians(TextToDoublePointOnly(fields[1].Text)),
            DegreesToRadians(TextToDoublePointOnly(fields[2].Text))};
}

Header ReadHeader(TextFile& file) {
    std::vector<LineField> fields;
    auto [south, north] = ReadHeaderLine(file, fields);
    auto [west, east] = ReadHeaderLine(file, fields);
    auto [stepY, stepX] = ReadHeaderLine(file, fields);
    return {south, north, west, east, stepY, stepX};
}

// The grid the header announces. Its values take at least two bytes each (a
// character, then a blank or a line end), so a grid the file cannot hold is
// refused before the table is sized for it.
Grid GridOf(const Header& header, std::uint64_t fileSize) {
    if (header.stepX == 0 || header.stepY == 0) {
        throw std::runtime_error("Division by zero: the header gives a step of 0.");
    }
    long rows = Count16((header.north - header.south) / header.stepY + 1);
    long columns = Count16((header.east - header.west) / header.stepX + 1);
    if (static_cast<std::uint64_t>(rows * columns) > (fileSize + 1) / 2) throw FormatError();
    return {rows, columns, (columns + kValuesPerLine - 1) / kValuesPerLine};
}

// The next line that is not empty.
std::string_view NextDataLine(TextFile& file) {
    std::string_view line;
    do {
        if (!file.ReadLine(line)) {
            throw std::runtime_error("The file ends before all rows of the grid have been read.");
        }
    } while (line.empty());
    return line;
}

// Walks the data lines into the point table, one point per value.
class DataWalk {
  public:
    DataWalk(UserInterface& ui, TextFile& file, SharedState& state, const Header& header)
        : ui_(ui), file_(file), points_(state.dPoints), header_(header) {}

    // Reads every row; returns the number of points stored.
    long ReadRows(const Grid& grid) {
        std::vector<LineField> fields;
        for (long r = 0; r < grid.rows; ++r) {
            long c = 0;
            for (long line = 0; line < grid.linesPerRow; ++line) {
                StopIfAsked(ShowReadProgress(ui_, file_.Position() + 1, file_.Size()));
                int count =
                    SplitLine(NextDataLine(file_), kSeparator, kValuesPerLine, fields, true);
                for (int j = 1; j <= count; ++j) Store(r, c++, fields[j].Text);
            }
        }
        return k_;
    }

    const SeparationRange& Range() const { return extremes_; }

  private:
    // Stores the value of row `r` (0 from the north), column `c` (0 from the west).
    void Store(long r, long c, std::string_view text) {
        if (++k_ > points_.UpperBound()) throw FormatError();  // more values than nodes
        points_.At(kFieldX, k_) = static_cast<double>(c) * header_.stepX + header_.west;
        points_.At(kFieldY, k_) = header_.north - static_cast<double>(r) * header_.stepY;
        double separation = TextToDoublePointOnly(text);
        if (separation == kFileNoValueMark) {
            separation = kNoSeparation;
            points_.At(kFieldExclusion, k_) = kExcludedMark;
        }
        points_.At(kFieldSeparation, k_) = separation;
        if (separation != kNoSeparation) extremes_.Take(separation);
    }

    UserInterface& ui_;
    TextFile& file_;
    PointTable& points_;
    const Header& header_;
    SeparationRange extremes_;
    long k_ = 0;
};

}  // namespace

bool ConvertFileLaReunion(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                          const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        ui.ShowProgressBar();
        state.dPoints.ResizeDiscarding(0);
        TextFile file;
        OpenConverterFile(file, path);
        Header header = ReadHeader(file);
        state.dSpacingX = header.stepX;
        state.dSpacingY = header.stepY;
        Grid grid = GridOf(header, file.Size());
        state.dPoints.ResizeDiscarding(grid.rows * grid.columns);
        DataWalk walk(ui, file, state, header);
        long read = walk.ReadRows(grid);
        file.Close();
        if (read == 0 || read != grid.rows * grid.columns) throw FormatError();
        ComputeOffsetAndUnits(walk.Range().Lowest(), walk.Range().Highest(), offset, unitsCode);
        return true;
    });
}

}  // namespace brivane
