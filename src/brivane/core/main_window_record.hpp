// The controls of the main window that its rules read and set, as plain
// values, with the state they have at design time. The window copies its
// widgets into this record, calls the rules and shows the record again.
#pragma once

#include <array>
#include <string>

namespace brivane {

struct TextBox {
    std::string text;
    bool enabled = true;
};
struct CheckBox {
    bool ticked = false;
    bool enabled = true;
};
struct OptionButton {
    bool selected = false;
    bool enabled = true;
};
struct ListChoice {
    int position = 0;
    bool enabled = true;
};
struct Frame {
    bool enabled = true;
    bool visible = true;
};

// Option buttons of one group: selecting one clears the others.
template <std::size_t N>
void SelectOption(std::array<OptionButton, N>& group, int index) {
    for (std::size_t i = 0; i < N; ++i) group[i].selected = static_cast<int>(i) == index;
}
// The selected option's index, or -1 when none is selected.
template <std::size_t N>
int SelectedOption(const std::array<OptionButton, N>& group) {
    for (std::size_t i = 0; i < N; ++i) {
        if (group[i].selected) return static_cast<int>(i);
    }
    return -1;
}
template <std::size_t N>
void EnableOptions(std::array<OptionButton, N>& group, bool enabled) {
    for (OptionButton& option : group) option.enabled = enabled;
}

constexpr int kUpperRow = 0;  // "Long" or "E": the spacing along X
constexpr int kLowerRow = 1;  // "Lat" or "N": the spacing along Y

struct MainWindowRecord {
    std::string sChosenFile;  // the file name of the dialog ChangeFile
    ListChoice Combo_Filter;
    ListChoice Combo_Ellipsoid;
    ListChoice Combo_Interpolation;
    std::array<OptionButton, 2> Option_InstrumentType{{{false, true}, {true, true}}};
    std::array<OptionButton, 2> Option_Coordinate_type{{{true, true}, {false, true}}};
    CheckBox Option_Local_Side;
    Frame Frame_Linear_units;
    std::array<OptionButton, 3> Option_Linear_Units{
        {{true, false}, {false, false}, {false, false}}};
    Frame Frame_Angular_units;
    std::array<OptionButton, 4> Option_Angular_units{{{true, true}, {}, {}, {}}};
    Frame Frame_Ellipsoid;
    CheckBox Check_Point_code;
    TextBox Text_Code_filter;
    std::array<TextBox, 2> Text_Spacing;
    Frame Frame_Sexagesimal{true, false};
    std::array<TextBox, 2> Text_Grados, Text_Minutos, Text_segundos;
    OptionButton Option_HemisphereN{true, true};
    OptionButton Option_HemisphereS;
    std::array<std::string, 2> Label_Coordinate_Type{"E", "N"};
    std::array<std::string, 2> Label_Units{"m", "m"};
};

// The controls that the field check can give the focus to.
enum class MainWindowControl {
    None,
    Command_Change_file,
    Text_Spacing,
    Text_Grados,
    Text_Minutos,
    Text_segundos,
    Text_Code_filter
};

struct Focus {
    MainWindowControl control = MainWindowControl::None;
    int index = 0;  // the row of a spacing box
    bool operator==(const Focus&) const = default;
};

}  // namespace brivane
