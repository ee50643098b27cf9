/*
 * Enters the window options of the command line on the main window. The helpers skip an option
 * that was not given; otherwise they turn a caption into a position where the option has one,
 * refuse the option if its control is locked, and then change the window. Earlier calls decide
 * which controls later ones find usable, so their order matters. An exception leaves the options
 * applied before it in the window.
 */
#include "window_options.hpp"

#include <string>

#include "caption_choice.hpp"
#include "catalogues.hpp"
#include "control_lock.hpp"
#include "main_window_rules.hpp"
#include "option_error.hpp"
#include "source_list.hpp"
#include "spacing_entry.hpp"

namespace brivane::cli {

namespace {

constexpr char kGeographicalOnly[] = "applies to geographical coordinates only";

void ApplyCoordinates(const ImportOptions& options, MainWindowRecord& window) {
    if (!options.coordinates) return;
    // The value is looked up before the lock is checked, so an unknown value is reported as such
    // even on a locked control.
    int index = CaptionPosition("--coordinates", *options.coordinates, kCoordinateTypeCaptions);
    RequireUsable(window, window.Option_Coordinate_type[index].enabled, "--coordinates");
    ChooseCoordinateType(window, index);
}

void ApplyUnits(const ImportOptions& options, MainWindowRecord& window) {
    // Which of the two frames is usable depends on the coordinate type, so --coordinates must have
    // been applied by now.
    if (options.angularUnits) {
        int index = CaptionPosition("--angular-units", *options.angularUnits, kAngularUnitCaptions);
        RequireUsable(window,
                      IsUsable(window.Option_Angular_units, index, window.Frame_Angular_units),
                      "--angular-units", kGeographicalOnly);
        ChooseAngularUnits(window, index);
    }
    if (options.linearUnits) {
        int index = CaptionPosition("--linear-units", *options.linearUnits, kLinearUnitCaptions);
        RequireUsable(window,
                      IsUsable(window.Option_Linear_Units, index, window.Frame_Linear_units),
                      "--linear-units", "applies to grid coordinates only");
        ChooseLinearUnits(window, index);
    }
}

void ApplyCode(const ImportOptions& options, MainWindowRecord& window) {
    if (!options.excludeCode) return;
    // The tick box and its text are set together, so both have to be usable.
    RequireUsable(window, window.Check_Point_code.enabled && window.Text_Code_filter.enabled,
                  "--exclude-code");
    window.Check_Point_code.ticked = true;
    window.Text_Code_filter.text = *options.excludeCode;
}

void ApplyHemisphere(const ImportOptions& options, MainWindowRecord& window) {
    if (!options.hemisphere) return;
    int index = CaptionPosition("--hemisphere", *options.hemisphere, kHemisphereCaptions);
    // North and south are two separate controls, not an array as for the coordinate type, so the
    // opposite one has to be cleared by hand.
    OptionButton& chosen =
        index == kHemisphereSouth ? window.Option_HemisphereS : window.Option_HemisphereN;
    OptionButton& other =
        index == kHemisphereSouth ? window.Option_HemisphereN : window.Option_HemisphereS;
    RequireUsable(window, chosen.enabled, "--hemisphere");
    chosen.selected = true;
    other.selected = false;
}

void ApplyLists(const ImportOptions& options, MainWindowRecord& window) {
    if (options.ellipsoid) {
        int position = CaptionPosition("--ellipsoid", *options.ellipsoid, EllipsoidNames());
        RequireUsable(window, window.Combo_Ellipsoid.enabled && window.Frame_Ellipsoid.enabled,
                      "--ellipsoid", kGeographicalOnly);
        ChooseEllipsoid(window, position);
    }
    if (options.interpolation) {
        int position =
            CaptionPosition("--interpolation", *options.interpolation, kInterpolationCaptions);
        RequireUsable(window, window.Combo_Interpolation.enabled, "--interpolation");
        window.Combo_Interpolation.position = position;
    }
}

void ApplyInstrumentAndSide(const ImportOptions& options, MainWindowRecord& window) {
    if (options.instrument) {
        int index = CaptionPosition("--instrument", *options.instrument, kInstrumentCaptions);
        RequireUsable(window, window.Option_InstrumentType[index].enabled, "--instrument");
        SelectOption(window.Option_InstrumentType, index);
    }
    if (options.localSide) {
        // The ellipsoid decides whether this control is usable, so ApplyLists has to run first.
        RequireUsable(window, window.Option_Local_Side.enabled, "--local-side",
                      "applies to geographical coordinates on the ellipsoid \"" +
                          std::string(kEllipsoids[kWgs1984Position].Name) + "\" only");
        window.Option_Local_Side.ticked = true;
    }
}

}  // namespace

void ApplyWindowOptions(const ImportOptions& options, MainWindowRecord& window,
                        SharedState& state) {
    // Loading comes first, since the options below are changes to a loaded window.
    LoadMainWindow(window, state);
    if (options.source) {
        ChooseModelSource(window,
                          CaptionPosition("--source", *options.source, ModelSourceCaptions()));
    }
    // Without --file the name stays as the steps above left it.
    if (options.file) window.sChosenFile = *options.file;
    ApplyCoordinates(options, window);
    ApplyUnits(options, window);
    // The coordinate type and angular units decide whether EnterSpacing meets the plain or the
    // sexagesimal boxes: with sexagesimal degrees --spacing-x takes a value such as 0:0:30,
    // otherwise a plain number such as 30.
    if (options.spacingX) EnterSpacing(window, kUpperRow, "--spacing-x", *options.spacingX);
    if (options.spacingY) EnterSpacing(window, kLowerRow, "--spacing-y", *options.spacingY);
    ApplyCode(options, window);
    ApplyHemisphere(options, window);
    ApplyLists(options, window);
    ApplyInstrumentAndSide(options, window);
}

}  // namespace brivane::cli
