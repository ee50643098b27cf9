// The "Italy" reader: somewhere in the file a "GEOIDE" block of 140
// separations on a fixed grid of 10 rows by 14 columns, north to south and
// west to east, followed by the latitude and the longitude of the grid's
// south-west node. The spacing comes from the settings.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter_contract.hpp"
#include "converters.hpp"
#include "line_splitter.hpp"

namespace brivane {

namespace {

constexpr char kName[] = "Convert_File_Italy";
constexpr std::string_view kBlockWord = "GEOIDE";
constexpr std::string_view kQuote = "\"";
constexpr std::string_view kSpace = " ";
constexpr int kRows = 10;
constexpr int kColumns = 14;
constexpr int kNodes = kRows * kColumns;
constexpr double kNoOrigin = 99999.999;  // the origin line held no number

struct Block {
    std::array<double, kNodes> values{};
    int counted = 0;  // value lines that held a field
    double yOrigin = kNoOrigin, xOrigin = kNoOrigin;
};

std::string_view RequiredLine(TextFile& file) {
    std::string_view line;
    if (!file.ReadLine(line)) {
        throw std::runtime_error("The file ends inside its GEOIDE block.");
    }
    return line;
}

std::string_view LineAfterProgress(TextFile& file, UserInterface& ui) {
    StopIfAsked(ShowReadProgress(ui, file.Position() + 1, file.Size()));
    return RequiredLine(file);
}

// The first field of the line cut at spaces (a tab does not cut), as a number.
std::optional<double> FirstNumber(std::string_view line) {
    std::vector<LineField> fields;
    if (SplitLine(line, kSpace, 1, fields, true) == 0) return std::nullopt;
    return TextToDouble(fields[1].Text);
}

// Reads up to and including the block line; false when there is none.
bool FindBlockLine(TextFile& file, UserInterface& ui) {
    std::vector<LineField> fields;
    while (!file.AtEnd()) {
        std::string_view line = LineAfterProgress(file, ui);
        if (SplitLine(line, kQuote, 1, fields, true) == 1 && fields[1].Text == kBlockWord) {
            return true;
        }
    }
    return false;
}

Block ReadBlock(TextFile& file, UserInterface& ui) {
    Block block;
    RequiredLine(file);  // the line under the block line
    for (double& value : block.values) {
        if (std::optional<double> number = FirstNumber(LineAfterProgress(file, ui))) {
            value = *number;
            ++block.counted;
        }
    }
    block.yOrigin = FirstNumber(LineAfterProgress(file, ui)).value_or(kNoOrigin);
    block.xOrigin = FirstNumber(LineAfterProgress(file, ui)).value_or(kNoOrigin);
    return block;
}

// Multiplied before dividing, which can differ from DegreesToRadians in the
// last bit.
double OriginToRadians(double degrees) {
    return degrees * kPiTwelveDigits / 180;
}

void FillPoints(SharedState& state, const Block& block) {
    double xOrigin = OriginToRadians(block.xOrigin);
    double yOrigin = OriginToRadians(block.yOrigin);
    state.dPoints.ResizeDiscarding(kNodes);
    long k = 0;
    for (int r = kRows; r >= 1; --r) {
        for (int c = 1; c <= kColumns; ++c) {
            ++k;
            state.dPoints.At(kFieldX, k) = (c - 1) * state.dSpacingX + xOrigin;
            state.dPoints.At(kFieldY, k) = (r - 1) * state.dSpacingY + yOrigin;
            state.dPoints.At(kFieldSeparation, k) = block.values[k - 1];
        }
    }
}

}  // namespace

bool Convert_File_Italy(SharedState& state, const WindowSettings& /*settings*/, UserInterface& ui,
                        const std::string& path, double& offset, int& unitsCode) {
    return RunConverter(ui, kName, [&] {
        TextFile file;
        OpenConverterFile(file, path);
        ui.ShowProgressBar();
        if (!FindBlockLine(file, ui)) throw FormatError();
        Block block = ReadBlock(file, ui);
        file.Close();
        if (block.counted != kNodes || block.xOrigin == kNoOrigin || block.yOrigin == kNoOrigin) {
            throw FormatError();
        }
        FillPoints(state, block);
        auto [lowest, highest] = std::minmax_element(block.values.begin(), block.values.end());
        ComputeOffsetAndUnits(*lowest, *highest, offset, unitsCode);
        return true;
    });
}

}  // namespace brivane
