// "Norway" and "Norway 2010_NN2000": a binary grid of single-precision
// separations behind a 64-byte little-endian header, rows from north to
// south, each row padded to whole blocks of 16 values.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "binary_file.hpp"
#include "converter_contract.hpp"
#include "converters.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "ConvertFileNorway";
constexpr char kNoValueText[] = "9999.0000";

// Where the header keeps its values; the int32 at 0 and the zone at 60 are
// not used.
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kSouthAt = 4;
constexpr std::size_t kNorthAt = 12;
constexpr std::size_t kWestAt = 20;
constexpr std::size_t kEastAt = 28;
constexpr std::size_t kStepYAt = 36;
constexpr std::size_t kStepXAt = 44;
constexpr std::size_t kKindAt = 52;
constexpr std::size_t kEllipsoidAt = 56;
constexpr std::int32_t kGeographicKind = 0;

// Header ellipsoid codes and their records in the ellipsoid catalogue.
constexpr std::int32_t kCodeWgs1984 = 1, kCodeHayford = 2, kCodeClarke1866 = 3;
constexpr int kWgs1984 = kWgs1984Position + 1, kHayford = 19, kClarke1866 = 7;

// How far a count of grid lines may lie from a whole number: room for the
// rounding of the header's degrees, far below any real misfit of a step.
constexpr double kWholeTolerance = 1e-6;

constexpr std::uint64_t kValuesPerBlock = 16;
constexpr std::size_t kValueBytes = 4;

struct Header {
    // Radians for a geographic grid; metres, as stored, for any other kind.
    double south, north, west, east, stepY, stepX;
    bool geographic;
    std::int32_t ellipsoidCode;
};

struct Grid {
    long rows, columns;
    std::uint64_t rowBytes;  // whole blocks, filler included
};

Header ReadHeader(BinaryFile& file) {
    std::array<std::uint8_t, kHeaderBytes> bytes;
    file.Read(bytes);
    bool geographic = Int32At(bytes, kKindAt) == kGeographicKind;
    auto coordinate = [&](std::size_t at) {
        double value = DoubleAt(bytes, at);
        return geographic ? DegreesToRadians(value) : value;
    };
    return {coordinate(kSouthAt), coordinate(kNorthAt),        coordinate(kWestAt),
            coordinate(kEastAt),  coordinate(kStepYAt),        coordinate(kStepXAt),
            geographic,           Int32At(bytes, kEllipsoidAt)};
}

std::optional<int> EllipsoidFor(std::int32_t code) {
    switch (code) {
        case kCodeWgs1984: return kWgs1984;
        case kCodeHayford: return kHayford;
        case kCodeClarke1866: return kClarke1866;
        default: return std::nullopt;
    }
}

void WriteSettings(SharedState& state, const Header& header) {
    state.dSpacingX = header.stepX;
    state.dSpacingY = header.stepY;
    state.iCoordinateType = header.geographic ? kGeographical : kGrid;
    if (std::optional<int> ellipsoid = EllipsoidFor(header.ellipsoidCode)) {
        state.iEllipsoid = *ellipsoid;
    }
}

// Finite values, each minimum below its maximum, positive steps.
void CheckHeader(const Header& header) {
    for (double value :
         {header.south, header.north, header.west, header.east, header.stepY, header.stepX}) {
        if (!std::isfinite(value)) throw FormatError();
    }
    if (!(header.south < header.north && header.west < header.east)) throw FormatError();
    if (!(header.stepX > 0 && header.stepY > 0)) throw FormatError();
}

// The number of grid lines from `least` to `greatest`: the step must divide
// the span into a whole number of steps.
long GridLines(double least, double greatest, double step) {
    const double count = (greatest - least) / step + 1;
    if (!(std::abs(count - std::round(count)) <= kWholeTolerance)) throw FormatError();
    return Count16(count);
}

// The grid the header announces; the file must be exactly its rows long.
Grid GridOf(const Header& header, std::uint64_t fileSize) {
    CheckHeader(header);
    long columns = GridLines(header.west, header.east, header.stepX);
    long rows = GridLines(header.south, header.north, header.stepY);
    auto blocks = (static_cast<std::uint64_t>(columns) + kValuesPerBlock - 1) / kValuesPerBlock;
    Grid grid{rows, columns, blocks * kValuesPerBlock * kValueBytes};
    if (fileSize != kHeaderBytes + grid.rowBytes * static_cast<std::uint64_t>(rows)) {
        throw FormatError();
    }
    return grid;
}

// The lowest separation as a double, the highest rounded to single precision;
// `any` tells whether a node had a value at all.
struct Extremes {
    bool any = false;
    double lowest = 0;
    float highest = 0;

    void Take(double separation) {
        auto single = static_cast<float>(separation);
        if (!any) {
            any = true;
            lowest = separation;
            highest = single;
        } else if (single > highest) {
            highest = single;
        } else if (separation < lowest) {
            lowest = separation;
        }
    }
};

// Stores row `r` (0 from the north) of `values`, four bytes per node.
void StoreRow(SharedState& state, const Header& header, const Grid& grid, long r,
              std::span<const std::uint8_t> values, Extremes& extremes) {
    PointTable& points = state.dPoints;
    const double noValue = TextToDouble(state.sCodeFilter);
    for (long c = 0; c < grid.columns; ++c) {
        long k = r * grid.columns + c + 1;
        points.At(kFieldX, k) = static_cast<double>(c) * header.stepX + header.west;
        points.At(kFieldY, k) = header.north - static_cast<double>(r) * header.stepY;
        // The value as its four-decimal text reads; the text equals the code
        // "9999.0000" exactly when that reading is 9999.
        double separation =
            RoundToTenThousandths(FloatAt(values, static_cast<std::size_t>(c) * kValueBytes));
        bool hasValue = separation != noValue;
        points.At(kFieldSeparation, k) = hasValue ? separation : kNoSeparation;
        points.At(kFieldExclusion, k) = hasValue ? 0.0 : kExcludedMark;
        if (hasValue) extremes.Take(separation);
    }
}

}  // namespace

bool ConvertFileNorway(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                       const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        ui.ShowProgressBar();
        state.sCodeFilter = kNoValueText;
        BinaryFile file;
        OpenConverterFile(file, path);
        Header header = ReadHeader(file);
        WriteSettings(state, header);
        Grid grid = GridOf(header, file.Size());
        // Every entry is written below, so the table is not zeroed first.
        state.dPoints.ResizeForOverwrite(grid.rows * grid.columns);
        for (int field = 0; field < kFieldsPerPoint; ++field) state.dPoints.At(field, 0) = 0.0;
        std::vector<std::uint8_t> row(grid.rowBytes);
        Extremes extremes;
        for (long r = 0; r < grid.rows; ++r) {
            file.Read(row);
            StopIfAsked(ShowReadProgress(ui, file.Position() + 1, file.Size()));
            StoreRow(state, header, grid, r, row, extremes);
        }
        file.Close();
        if (!extremes.any) throw FormatError();  // no node has a value
        ComputeOffsetAndUnits(extremes.lowest, extremes.highest, offset, unitsCode);
        return true;
    });
}

}  // namespace brivane
