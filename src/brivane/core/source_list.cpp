/*
 * Turns a row of the source table into values and enabled states of the main window's controls.
 * ChooseModelSource records the list position and hands over to ApplyModelSource, which looks the
 * row up, writes its preset, sets the locks and lastly calls UpdateLocalSide. The steps share the
 * one MainWindowRecord, and the locks come after the preset because both write enabled flags.
 */
#include "source_list.hpp"

#include "main_window_rules.hpp"
#include "source_table.hpp"

namespace brivane {

namespace {

// Only the boxes of the given kind are written; those of the other kind keep their text.
void WriteSpacing(MainWindowRecord& window, int row, const SpacingPreset& spacing) {
    if (spacing.sexagesimal) {
        window.Text_Grados[row].text = spacing.degrees;
        window.Text_Minutos[row].text = spacing.minutes;
        window.Text_segundos[row].text = spacing.seconds;
    } else {
        window.Text_Spacing[row].text = spacing.text;
    }
}

// Both locking cases clear South and disable the pair; NorthLocked also selects North, while
// NoneLocked leaves neither selected.
void WriteHemisphere(MainWindowRecord& window, HemispherePreset hemisphere) {
    if (hemisphere == HemispherePreset::Unchanged) return;
    window.Option_HemisphereN.selected = hemisphere == HemispherePreset::NorthLocked;
    window.Option_HemisphereS.selected = false;
    window.Option_HemisphereN.enabled = window.Option_HemisphereS.enabled = false;
}

// The preset's values, column by column, each running its control's handler.
void ApplyPreset(MainWindowRecord& window, const ModelSourcePreset& preset) {
    ChooseEllipsoid(window, kWgs1984Position);
    ChooseCoordinateType(window, preset.coordinateTypeIndex);
    window.Combo_Interpolation.position = preset.interpolationIndex;
    ChooseLinearUnits(window, kLinearMetres);
    // Switzerland's row holds no angular units, so this step is skipped for it.
    if (preset.angularUnits) ChooseAngularUnits(window, *preset.angularUnits);
    WriteSpacing(window, kUpperRow, preset.upper);
    WriteSpacing(window, kLowerRow, preset.lower);
    window.Check_Point_code.ticked = preset.excludeCode;
    if (preset.excludeCode) window.Text_Code_filter.text = preset.code;
    WriteHemisphere(window, preset.hemisphere);
}

void LockControls(MainWindowRecord& window, ControlLocks locks) {
    // None makes both flags true, AllButLists only listsFree, All neither.
    const bool free = locks == ControlLocks::None;
    const bool listsFree = locks != ControlLocks::All;
    window.Combo_Ellipsoid.enabled = window.Combo_Interpolation.enabled = listsFree;
    window.Check_Point_code.enabled = window.Text_Code_filter.enabled = free;
    window.Frame_Sexagesimal.enabled = free;
    // Only None enables the hemisphere options again; the other locks leave them as
    // WriteHemisphere did.
    if (free) window.Option_HemisphereN.enabled = window.Option_HemisphereS.enabled = true;
    EnableOptions(window.Option_Coordinate_type, free);
    for (int row : {kUpperRow, kLowerRow}) {
        window.Text_Spacing[row].enabled = window.Text_Grados[row].enabled = free;
        window.Text_Minutos[row].enabled = window.Text_segundos[row].enabled = free;
    }
    EnableOptions(window.Option_Linear_Units, free);
    EnableOptions(window.Option_Angular_units, free);
}

}  // namespace

void FillEllipsoidCatalogue(MainWindowRecord& window, SharedState& state) {
    state.tEllipsoids.assign(kEllipsoids.begin(), kEllipsoids.end());
    // Position 0 is chosen when no entry bears the name.
    int wgs = 0;
    for (int i = 0; i < kEllipsoidCount; ++i) {
        if (kEllipsoids[i].Name == "WGS 1984") wgs = i;
    }
    ChooseEllipsoid(window, wgs);
}

void FillModelSourceList(MainWindowRecord& window) {
    ChooseModelSource(window, kUseImportWizard);
}

void ChooseModelSource(MainWindowRecord& window, int position) {
    window.Combo_Filter.position = position;
    ApplyModelSource(window, position);
}

void ApplyModelSource(MainWindowRecord& window, int position) {
    const ModelSourceDescription* source = ModelSourceAt(position);
    if (source == nullptr) return;
    // The import wizard has no preset, so no values are written for it, yet its locks still run
    // and free the controls a previous source had locked.
    if (source->preset) ApplyPreset(window, *source->preset);
    LockControls(window, source->locks);
    UpdateLocalSide(window);
}

}  // namespace brivane
