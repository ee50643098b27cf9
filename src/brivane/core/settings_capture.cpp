// "Read" copies the main window's entries into the shared variables.
#include "main_window_rules.hpp"
#include "numbers.hpp"

namespace brivane {

namespace {

constexpr double kMetresPerFoot = 0.3048;

// A sexagesimal row packed as DDD.MMSS.
double PackedRow(const MainWindowRecord& window, int row) {
    // Entries of 12, 30 and 15 pack to 12 + 0.30 + 0.0015 = 12.3015, the form that AngleToRadians
    // passes on to PackedDmsToRadians.
    return TextToDouble(window.Text_Grados[row].text) +
           TextToDouble(window.Text_Minutos[row].text) / 100 +
           TextToDouble(window.Text_segundos[row].text) / 10000;
}

// Half a turn is 200 gons or 180 degrees, so 100 gons and 90 degrees both give half of pi. A unit
// without a case, radians among them, comes back unchanged.
double AngleToRadians(double value, int angularUnits) {
    switch (angularUnits) {
        case kAngularGons: return value * kPiTenDigits / 200;
        case kAngularDecimalDegrees: return value * kPiTenDigits / 180;
        case kAngularSexagesimal: return PackedDmsToRadians(value);
        default: return value;
    }
}

void CaptureSpacings(const MainWindowRecord& window, SharedState& state) {
    int angular = SelectedOption(window.Option_Angular_units);
    bool geographical = state.iCoordinateType == kGeographical;
    // Sexagesimal spacings are typed in three boxes per row, upper for X and lower for Y; other
    // units, and every grid spacing, come from the single spacing boxes.
    if (geographical && angular == kAngularSexagesimal) {
        state.dSpacingX = PackedRow(window, kUpperRow);
        state.dSpacingY = PackedRow(window, kLowerRow);
    } else {
        state.dSpacingX = TextToDouble(window.Text_Spacing[kUpperRow].text);
        state.dSpacingY = TextToDouble(window.Text_Spacing[kLowerRow].text);
    }
    // The coordinate type decides which unit option counts: angular for geographical spacings,
    // which end in radians, linear for grid ones, which end in metres.
    if (geographical) {
        state.dSpacingX = AngleToRadians(state.dSpacingX, angular);
        state.dSpacingY = AngleToRadians(state.dSpacingY, angular);
    } else if (int linear = SelectedOption(window.Option_Linear_Units);
               linear == kLinearInternationalFeet || linear == kLinearUsFeet) {
        state.dSpacingX *= kMetresPerFoot;
        state.dSpacingY *= kMetresPerFoot;
    }
}

}  // namespace

void CaptureMainWindowSettings(const MainWindowRecord& window, SharedState& state) {
    // Must be set before CaptureSpacings runs, which reads the type from the state and not from
    // the window.
    state.iCoordinateType = window.Option_Coordinate_type[0].selected ? kGeographical : kGrid;
    state.sInputFile = window.sChosenFile;
    CaptureSpacings(window, state);
    state.bExcludeCode = window.Check_Point_code.ticked;
    // Emptied when the box is not ticked, so text still standing in the filter box does not reach
    // the state.
    state.sCodeFilter = state.bExcludeCode ? window.Text_Code_filter.text : std::string();
    // List positions start at 0 and iEllipsoid at 1, so the first entry is stored as 1.
    state.iEllipsoid = window.Combo_Ellipsoid.position + 1;
    state.sInterpolation = kInterpolationCaptions[window.Combo_Interpolation.position];
}

WindowSettings WindowSettingsOf(const MainWindowRecord& window) {
    WindowSettings settings;
    settings.iModelSource = window.Combo_Filter.position;
    settings.iInterpolationIndex = window.Combo_Interpolation.position;
    settings.iInstrumentType = SelectedOption(window.Option_InstrumentType);
    settings.iLocalSide = window.Option_Local_Side.ticked ? 1 : 0;
    // South is tested first, and neither option selected gives kHemisphereNone.
    settings.iHemisphere = window.Option_HemisphereS.selected   ? kHemisphereSouth
                           : window.Option_HemisphereN.selected ? kHemisphereNorth
                                                                : kHemisphereNone;
    settings.iLinearUnits = SelectedOption(window.Option_Linear_Units);
    settings.iAngularUnits = SelectedOption(window.Option_Angular_units);
    return settings;
}

}  // namespace brivane
