// The generic text reader ("Use Import Wizard") on any table, with settings
// taken from the input's first bytes:
//   0   bit 0 grid coordinates (else geographical), bits 1-2 angular units,
//       bits 3-4 linear units, bit 5 southern hemisphere, bit 6 consecutive
//       delimiters as one, bit 7 the code filter on
//   1   the delimiter: tab, semicolon, comma, space, byte 2, or column widths
//   2   the "other" delimiter character
//   3   the start line, 1 to 50
//   4+  the columns of roles 1 to 10, one byte each: 0 none, else 1 to 8
// The rest is the table. Only role assignments the third page lets through
// are read.
#include "generic_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogues.hpp"
#include "column_roles.hpp"
#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "quiet_ui.hpp"
#include "shared_state.hpp"

namespace {

constexpr std::size_t kRolesStart = 4;
constexpr std::size_t kSettingBytes = kRolesStart + brivane::kRoleCount;
constexpr int kLastStartLine = 50;
constexpr int kColumnChoices = 9;  // none, or columns 1 to 8
constexpr char kColumnWidths[] = "5,8,8,9";

std::string DelimiterOf(std::uint8_t choice, std::uint8_t other) {
    const int index = choice % (brivane::kFixedDelimiterCount + 2);
    if (index < brivane::kFixedDelimiterCount) {
        return std::string(brivane::kDelimiterCharacters[static_cast<std::size_t>(index)]);
    }
    if (index == brivane::kFixedDelimiterCount) return std::string(1, static_cast<char>(other));
    return kColumnWidths;
}

void TakeSettings(const std::uint8_t* data, brivane::SharedState& state,
                  brivane::WindowSettings& settings) {
    const std::uint8_t flags = data[0];
    state.iCoordinateType = (flags & 0x01) ? brivane::kGrid : brivane::kGeographical;
    settings.iAngularUnits = (flags >> 1) & 0x03;
    settings.iLinearUnits = ((flags >> 3) & 0x03) % 3;
    settings.iHemisphere = (flags & 0x20) ? brivane::kHemisphereSouth : brivane::kHemisphereNorth;
    state.iConsecutiveAsOne = (flags & 0x40) != 0;
    state.bExcludeCode = (flags & 0x80) != 0;
    state.sCodeFilter = "X9";
    state.sDelimiter = DelimiterOf(data[1], data[2]);
    state.iStartLine = data[3] % kLastStartLine + 1;
    for (int role = 1; role <= brivane::kRoleCount; ++role) {
        const int column = data[kRolesStart + static_cast<std::size_t>(role) - 1] % kColumnChoices;
        state.iRoleColumn[static_cast<std::size_t>(role)] =
            column == 0 ? brivane::kNoColumn : column;
    }
}

// The reader fails only for a file it cannot open or that has no line from
// the start line on (both messages name the file), or for angles beyond their
// limits.
bool IsReaderReport(const std::string& text, const std::string& path) {
    return text == "ANGULAR VALUES OUTSIDE LIMITS" || text.starts_with("The file " + path + " ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSettingBytes) return 0;
    brivane::SharedState state;
    brivane::WindowSettings settings;
    TakeSettings(data, state, settings);
    fuzz::QuietUi ui;
    if (!brivane::CheckRolesAssigned(state, settings, ui)) return 0;
    ui.messages.clear();
    const std::string& path = fuzz::WriteInputFile(data + kSettingBytes, size - kSettingBytes);
    double offset = 0;
    int unitsCode = 0;
    if (brivane::ReadGenericTextFile(state, settings, ui, path, offset, unitsCode)) {
        fuzz::Require(ui.messages.empty(), "a read that succeeds shows no message");
        fuzz::Require(state.dPoints.UpperBound() >= 0, "a read that succeeds sizes the table");
    } else {
        fuzz::Require(ui.messages.size() == 1, "a read that fails says why, once");
        fuzz::Require(IsReaderReport(ui.messages.front(), path), "a failure is a reader's report");
    }
    fuzz::Require(!state.bReadingFile, "the read has ended");
    return 0;
}
