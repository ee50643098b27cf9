// The controls of the main window, built frame by frame at fixed positions
// given in twips, and the small picture it shows.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brivane {

struct MainWindowWidgets {
    QLineEdit* uxFile = nullptr;
    QPushButton* Command_Change_file = nullptr;
    QPushButton* Command_Read_File = nullptr;
    QPushButton* Command_Cancel = nullptr;
    QComboBox* Combo_Filter = nullptr;
    QComboBox* Combo_Ellipsoid = nullptr;
    QComboBox* Combo_Interpolation = nullptr;
    QGroupBox* Frame_Ellipsoid = nullptr;
    QGroupBox* Frame_Geoid_model_spacing = nullptr;
    QGroupBox* Frame_Linear_units = nullptr;
    QGroupBox* Frame_Angular_units = nullptr;
    std::array<QRadioButton*, 2> Option_InstrumentType{};
    std::array<QRadioButton*, 2> Option_Coordinate_type{};
    std::array<QRadioButton*, 3> Option_Linear_Units{};
    std::array<QRadioButton*, 4> Option_Angular_units{};
    QCheckBox* Option_Local_Side = nullptr;
    QCheckBox* Check_Point_code = nullptr;
    QLineEdit* Text_Code_filter = nullptr;
    std::array<QLabel*, 2> Label_Coordinate_Type{};
    std::array<QLabel*, 2> Label_Units{};
    std::array<QLineEdit*, 2> Text_Spacing{};
    QRadioButton* Option_HemisphereN = nullptr;
    QRadioButton* Option_HemisphereS = nullptr;
    QFrame* Frame_Sexagesimal = nullptr;
    std::array<QLineEdit*, 2> Text_Grados{}, Text_Minutos{}, Text_segundos{};
    QLabel* Label4 = nullptr;
    QLabel* Image1 = nullptr;
};

// Builds every control of the main window inside `window`, which it sizes.
// The window fills the lists and places Frame_Sexagesimal as it loads.
MainWindowWidgets BuildMainWindowControls(QWidget* window);

// Image1: a geoid undulating over an ellipsoid.
QPixmap DrawGeoidPicture(QSize size);

}  // namespace brivane
