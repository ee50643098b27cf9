/*
 * Holds what the main window does when it loads, when an option is chosen and when its read button
 * is pressed, working on a MainWindowRecord instead of widgets. The Choose functions record a
 * selection and then call the matching Apply or Update function, which brings labels, frames and
 * enabled controls into line with it. ReadButton checks the fields first, and only then copies the
 * entries into the shared state and settings and opens the next page.
 */
#include "main_window_rules.hpp"

#include "generic_reader.hpp"
#include "source_list.hpp"

namespace brivane {

namespace {

constexpr int kGeographicalIndex = 0;
constexpr int kGridIndex = 1;

void SetAxisLabels(MainWindowRecord& window, const char* upper, const char* lower) {
    window.Label_Coordinate_Type = {upper, lower};
}

void SetUnitLabels(MainWindowRecord& window, const char* unit) {
    window.Label_Units = {unit, unit};
}

void ApplyGridLayout(MainWindowRecord& window) {
    SetAxisLabels(window, "E", "N");
    // The unit labels may still show an angular unit from the geographical layout, so they are set
    // again from the linear option selected; with none selected they stay as they are.
    if (int linear = SelectedOption(window.Option_Linear_Units); linear >= 0) {
        ApplyLinearUnits(window, linear);
    }
    window.Frame_Sexagesimal.visible = false;
    window.Frame_Linear_units.enabled = true;
    EnableOptions(window.Option_Linear_Units, true);
    window.Frame_Angular_units.enabled = false;
    EnableOptions(window.Option_Angular_units, false);
    window.Frame_Ellipsoid.enabled = false;
    window.Combo_Ellipsoid.enabled = false;
}

void ApplyGeographicalLayout(MainWindowRecord& window) {
    SetAxisLabels(window, "Long", "Lat");
    // The counterpart for angles: with sexagesimal selected, this shows the frame of degree,
    // minute and second boxes and leaves the unit labels alone.
    if (int angular = SelectedOption(window.Option_Angular_units); angular >= 0) {
        ApplyAngularUnits(window, angular);
    }
    EnableOptions(window.Option_Linear_Units, false);
    window.Frame_Linear_units.enabled = false;
    EnableOptions(window.Option_Angular_units, true);
    window.Frame_Angular_units.enabled = true;
    if (window.Option_Angular_units[kAngularSexagesimal].selected) {
        window.Frame_Sexagesimal.visible = true;
    }
    window.Combo_Ellipsoid.enabled = true;
    window.Frame_Ellipsoid.enabled = true;
}

// A box holding only spaces does not count as empty.
bool IsEmpty(const TextBox& box) {
    return box.text.empty();
}

// Hands back the focus it was given, so that a check can show its message and return in one
// statement.
Focus Refuse(UserInterface& ui, const char* message, Focus focus) {
    ui.ShowMessage(MessageStyle::Critical, "Warning", message, MessageButtons::Ok);
    return focus;
}

constexpr char kEnterAValue[] = "Enter a value in the field ";

// The first empty box of the sexagesimal rows, row by row.
Focus FirstEmptySexagesimalBox(const MainWindowRecord& window) {
    for (int row : {kUpperRow, kLowerRow}) {
        if (IsEmpty(window.Text_Grados[row])) return {MainWindowControl::Text_Grados, row};
        if (IsEmpty(window.Text_Minutos[row])) return {MainWindowControl::Text_Minutos, row};
        if (IsEmpty(window.Text_segundos[row])) return {MainWindowControl::Text_segundos, row};
    }
    // The default focus, on no control, means that all six boxes are filled; CheckMainWindowFields
    // compares with it.
    return {};
}

bool IsGeographical(const MainWindowRecord& window) {
    return window.Option_Coordinate_type[kGeographicalIndex].selected;
}

bool IsSexagesimal(const MainWindowRecord& window) {
    return window.Option_Angular_units[kAngularSexagesimal].selected;
}

}  // namespace

void LoadMainWindow(MainWindowRecord& window, SharedState& state) {
    for (int index : {kGeographicalIndex, kGridIndex}) {
        if (window.Option_Coordinate_type[index].selected) ApplyCoordinateType(window, index);
    }
    FillModelSourceList(window);
    FillEllipsoidCatalogue(window, state);
    window.Combo_Interpolation.position = 0;
    // Comes after the ellipsoid list is filled, because it ends in UpdateLocalSide, which reads
    // the position chosen in that list.
    ApplyCoordinateType(window, kGeographicalIndex);
}

// For 1, 2 and 3 this gives " v1.2.3  ", with one space before and two after.
std::string VersionCaption(int major, int minor, int revision) {
    return " v" + std::to_string(major) + "." + std::to_string(minor) + "." +
           std::to_string(revision) + "  ";
}

void ApplyCoordinateType(MainWindowRecord& window, int index) {
    if (index == kGridIndex) ApplyGridLayout(window);
    if (index == kGeographicalIndex) ApplyGeographicalLayout(window);
    // The coordinate type is one half of the condition for the local side; the ellipsoid, handled
    // in ChooseEllipsoid, is the other.
    UpdateLocalSide(window);
}

void ApplyAngularUnits(MainWindowRecord& window, int index) {
    constexpr const char* kUnitLabels[] = {"rad", "gon", "º dec"};
    // The index goes straight into kUnitLabels below, so values outside the known units must be
    // turned away first.
    if (index < kAngularRadians || index > kAngularSexagesimal) return;
    window.Frame_Sexagesimal.visible = index == kAngularSexagesimal;
    // Sexagesimal has no entry in kUnitLabels, so the lookup has to stay behind this test.
    if (index != kAngularSexagesimal) SetUnitLabels(window, kUnitLabels[index]);
}

void ApplyLinearUnits(MainWindowRecord& window, int index) {
    if (index == kLinearMetres) SetUnitLabels(window, "m");
    if (index == kLinearInternationalFeet || index == kLinearUsFeet) SetUnitLabels(window, "ft");
}

void ChooseCoordinateType(MainWindowRecord& window, int index) {
    // The selection must come first: UpdateLocalSide, called at the end of the next step, reads
    // the selected option and not `index`.
    SelectOption(window.Option_Coordinate_type, index);
    ApplyCoordinateType(window, index);
}

void ChooseAngularUnits(MainWindowRecord& window, int index) {
    SelectOption(window.Option_Angular_units, index);
    ApplyAngularUnits(window, index);
}

void ChooseLinearUnits(MainWindowRecord& window, int index) {
    SelectOption(window.Option_Linear_Units, index);
    ApplyLinearUnits(window, index);
}

void ChooseEllipsoid(MainWindowRecord& window, int position) {
    window.Combo_Ellipsoid.position = position;
    UpdateLocalSide(window);
}

// The user may choose the local side only for geographical coordinates on the ellipsoid at
// kWgs1984Position; otherwise the box is ticked and locked. Each call sets the tick anew, so
// choosing that same ellipsoid again clears a tick the user has made.
void UpdateLocalSide(MainWindowRecord& window) {
    bool free = IsGeographical(window) && window.Combo_Ellipsoid.position == kWgs1984Position;
    window.Option_Local_Side.enabled = free;
    window.Option_Local_Side.ticked = !free;
}

// A test of the characters, not of the form: "-1,5" and "1-2" pass, "1e3" fails at the "e", and
// "-" fails for want of a digit. Blank text passes, so that a box can be emptied while typing.
bool IsNumericEntry(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '+' && c != ',' && c != '-' && c != '.') {
            return false;
        }
    }
    return digit;
}

Focus CheckMainWindowFields(const MainWindowRecord& window, UserInterface& ui) {
    if (window.sChosenFile.empty()) {
        return Refuse(ui, "Select a file to read", {MainWindowControl::Command_Change_file, 0});
    }
    // Here the sexagesimal rows are asked for in place of the Text_Spacing boxes, which may stay
    // empty.
    if (IsGeographical(window) && IsSexagesimal(window)) {
        Focus empty = FirstEmptySexagesimalBox(window);
        return empty == Focus{} ? empty : Refuse(ui, kEnterAValue, empty);
    }
    // The checks stop at the first fault, so the user sees one message at a time, and the focus
    // returned names the box it is about.
    for (int row : {kUpperRow, kLowerRow}) {
        if (IsEmpty(window.Text_Spacing[row])) {
            return Refuse(ui, kEnterAValue, {MainWindowControl::Text_Spacing, row});
        }
    }
    if (window.Check_Point_code.ticked && IsEmpty(window.Text_Code_filter)) {
        return Refuse(ui, kEnterAValue, {MainWindowControl::Text_Code_filter, 0});
    }
    return {};
}

Focus ReadButton(const MainWindowRecord& window, SharedState& state, WindowSettings& settings,
                 UserInterface& ui) {
    Focus focus = CheckMainWindowFields(window, ui);
    if (focus != Focus{}) return focus;
    // An empty table would give the wizard empty previews and nothing to read.
    const WindowSettings chosen = WindowSettingsOf(window);
    // Uses the local copy of the settings, because `settings` and `state` must stay unchanged if
    // the file is refused. Sources that don't use the wizard pages are not tested for lines here.
    if (UsesWizardPages(chosen.iModelSource) && !HoldsLinesToRead(window.sChosenFile)) {
        const std::string message = "The file " + window.sChosenFile + " holds no lines to read.";
        return Refuse(ui, message.c_str(), {MainWindowControl::Command_Change_file, 0});
    }
    CaptureMainWindowSettings(window, state);
    settings = chosen;
    ui.ShowPage(UsesWizardPages(settings.iModelSource) ? Page::Form_Import_Wizard
                                                       : Page::Form_Reader_3);
    ui.HidePage(Page::Form_Geoid_model_file);
    return {};
}

}  // namespace brivane
