#include "main_window_frames.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "catalogues.hpp"
#include "option_focus.hpp"
#include "preview_table.hpp"
#include "screen_fit.hpp"
#include "ui_text.hpp"

namespace brivane {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

QString Indexed(const char* name, int index) {
    return QString("%1_%2").arg(name).arg(index);
}

template <class Control>
Control* Place(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

template <class Control>
Control* Captioned(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry) {
    auto* control = Place<Control>(parent, name, geometry);
    control->setText(caption);
    return control;
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* frame = Place<QGroupBox>(parent, name, geometry);
    frame->setTitle(caption);
    return frame;
}

QPushButton* BoldButton(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry) {
    auto* button = Captioned<QPushButton>(parent, name, caption, geometry);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, int maxLength, const QRect& geometry) {
    auto* box = Place<QLineEdit>(parent, name, geometry);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

// The options of one frame as one group: the arrow keys stay inside it and
// Tab stops at it once. Without a group Qt joins the options of nested frames.
// Each option tells screen readers the group it belongs to.
void GroupOptions(QGroupBox* frame, std::span<QRadioButton* const> options,
                  const QString& groupName) {
    auto* group = new QButtonGroup(frame);
    for (QRadioButton* option : options) {
        group->addButton(option);
        option->setAccessibleDescription(groupName);
    }
    TabToChosenOption(group);
}

// One option per caption, stacked downwards, as one group.
template <std::size_t N, class Captions>
void OptionColumn(std::array<QRadioButton*, N>& options, QGroupBox* frame, const char* name,
                  const Captions& captions, int width) {
    constexpr int kTop = 300, kStep = 300;
    for (std::size_t i = 0; i < N; ++i) {
        int index = static_cast<int>(i);
        options[i] = Captioned<QRadioButton>(
            frame, Indexed(name, index), QString::fromUtf8(captions[i].data(), captions[i].size()),
            Twips(120, kTop + kStep * index, width, 300));
    }
    GroupOptions(frame, options, frame->title());
}

void BuildFileFrame(QWidget* window, MainWindowWidgets& w) {
    auto* frame =
        MakeFrame(window, "Frame_Geoid_model_file", "Geoid model file", Twips(120, 120, 8280, 780));
    // Typed into as well: a grid inside a file of several grids has a name
    // (GDAL's, such as GTIFF_DIR:2:model.tif) that no open dialog can pick.
    w.uxFile = Place<QLineEdit>(frame, "uxFile", Twips(120, 330, 6720, 360));
    w.uxFile->setAccessibleName("Geoid model file");
    w.Command_Change_file =
        Captioned<QPushButton>(frame, "Command_Change_file", "Change", Twips(6960, 300, 1200, 420));
}

void BuildListFrames(QWidget* window, MainWindowWidgets& w) {
    w.Frame_Ellipsoid =
        MakeFrame(window, "Frame_Ellipsoid", "Ellipsoid", Twips(120, 1020, 4080, 780));
    w.Combo_Ellipsoid =
        Place<QComboBox>(w.Frame_Ellipsoid, "Combo_Ellipsoid", Twips(120, 330, 3840, 360));
    w.Combo_Ellipsoid->setAccessibleName("Ellipsoid");
    auto* filter = MakeFrame(window, "Filter", "Filter", Twips(4320, 1020, 4080, 780));
    w.Combo_Filter = Place<QComboBox>(filter, "Combo_Filter", Twips(120, 330, 3840, 360));
    w.Combo_Filter->setAccessibleName("Filter");
    w.Combo_Filter->setAccessibleDescription("The source of the geoid model");
}

void BuildCoordinateTypeFrame(QWidget* window, MainWindowWidgets& w) {
    auto* frame = MakeFrame(window, "Frame_Coordinate_Type", "Co-ordinate type",
                            Twips(120, 1920, 8280, 1920));
    OptionColumn(w.Option_Coordinate_type, frame, "Option_Coordinate_type", kCoordinateTypeCaptions,
                 2400);
    w.Option_Local_Side = Captioned<QCheckBox>(
        frame, "Option_Local_Side", "Apply on the local side", Twips(120, 1080, 2400, 300));
    // The unit frames stand over the middle and the right of the frame.
    w.Frame_Linear_units =
        MakeFrame(frame, "Frame_Linear_units", "Linear units", Twips(2640, 240, 2520, 1560));
    OptionColumn(w.Option_Linear_Units, w.Frame_Linear_units, "Option_Linear_Units",
                 kLinearUnitCaptions, 2280);
    w.Frame_Angular_units =
        MakeFrame(frame, "Frame_Angular_units", "Angular units", Twips(5280, 240, 2880, 1560));
    OptionColumn(w.Option_Angular_units, w.Frame_Angular_units, "Option_Angular_units",
                 kAngularUnitCaptions, 2640);
}

// The spacing rows' axes, for screen readers: the visible labels change
// with the co-ordinate type.
QString AxisName(int row) {
    return row == 0 ? "X (longitude or easting)" : "Y (latitude or northing)";
}

// Row r of the spacing frame: 360 twips high, 480 twips apart.
constexpr int kRowTop = 360, kRowStep = 480, kRowHeight = 360;

void BuildSpacingRow(QGroupBox* frame, MainWindowWidgets& w, int row) {
    int top = kRowTop + kRowStep * row;
    Captioned<QLabel>(frame, Indexed("Label_Spacing", row), "Spacing",
                      Twips(120, top, 780, kRowHeight));
    w.Label_Coordinate_Type[row] = Place<QLabel>(frame, Indexed("Label_Coordinate_Type", row),
                                                 Twips(960, top, 600, kRowHeight));
    w.Text_Spacing[row] =
        NumberBox(frame, Indexed("Text_Spacing", row), 0, Twips(1620, top, 1440, kRowHeight));
    w.Text_Spacing[row]->setAccessibleName("Spacing along " + AxisName(row));
    w.Label_Units[row] =
        Place<QLabel>(frame, Indexed("Label_Units", row), Twips(3180, top, 900, kRowHeight));
}

void BuildSpacingFrame(QWidget* window, MainWindowWidgets& w) {
    w.Frame_Geoid_model_spacing =
        MakeFrame(window, "Frame_Geoid_model_spacing", "Geoid model point spacing",
                  Twips(120, 3960, 4200, 1800));
    for (int row : {0, 1}) BuildSpacingRow(w.Frame_Geoid_model_spacing, w, row);
    int top = kRowTop + kRowStep * 2;
    Captioned<QLabel>(w.Frame_Geoid_model_spacing, "Label_Hemishere", "Hemisphere",
                      Twips(120, top, 1080, kRowHeight));
    w.Option_HemisphereN = Captioned<QRadioButton>(
        w.Frame_Geoid_model_spacing, "Option_HemisphereN", FromProgramText(kHemisphereCaptions[0]),
        Twips(1320, top, 720, kRowHeight));
    w.Option_HemisphereS = Captioned<QRadioButton>(
        w.Frame_Geoid_model_spacing, "Option_HemisphereS", FromProgramText(kHemisphereCaptions[1]),
        Twips(2160, top, 720, kRowHeight));
    GroupOptions(w.Frame_Geoid_model_spacing,
                 std::array{w.Option_HemisphereN, w.Option_HemisphereS}, "Hemisphere");
    w.Option_HemisphereN->setAccessibleName("North");
    w.Option_HemisphereS->setAccessibleName("South");
}

void BuildSexagesimalRow(QFrame* frame, MainWindowWidgets& w, int row) {
    int top = kRowStep * row;
    const QString axis = " of the spacing along " + AxisName(row);
    w.Text_Grados[row] =
        NumberBox(frame, Indexed("Text_Grados", row), 3, Twips(0, top, 600, kRowHeight));
    w.Text_Grados[row]->setAccessibleName("Degrees" + axis);
    Captioned<QLabel>(frame, {}, QString::fromUtf8("º"), Twips(630, top, 180, kRowHeight));
    w.Text_Minutos[row] =
        NumberBox(frame, Indexed("Text_Minutos", row), 2, Twips(840, top, 480, kRowHeight));
    w.Text_Minutos[row]->setAccessibleName("Minutes" + axis);
    Captioned<QLabel>(frame, {}, QString::fromUtf8("´"), Twips(1350, top, 180, kRowHeight));
    w.Text_segundos[row] =
        NumberBox(frame, Indexed("Text_segundos", row), 2, Twips(1560, top, 480, kRowHeight));
    w.Text_segundos[row]->setAccessibleName("Seconds" + axis);
    Captioned<QLabel>(frame, {}, "''", Twips(2070, top, 240, kRowHeight));
}

// Sized to cover both spacing boxes and their unit labels; the window places it.
void BuildSexagesimalFrame(QWidget* window, MainWindowWidgets& w) {
    w.Frame_Sexagesimal =
        Place<QFrame>(window, "Frame_Sexagesimal", Twips(0, 0, 2460, kRowStep + kRowHeight));
    w.Frame_Sexagesimal->setAutoFillBackground(true);
    for (int row : {0, 1}) BuildSexagesimalRow(w.Frame_Sexagesimal, w, row);
}

// Tab goes from the spacing boxes to the sexagesimal boxes that lie over them.
void OrderSexagesimalAfterSpacing(const MainWindowWidgets& w) {
    QWidget* previous = w.Text_Spacing[1];
    for (int row : {0, 1}) {
        for (QWidget* box : {w.Text_Grados[row], w.Text_Minutos[row], w.Text_segundos[row]}) {
            QWidget::setTabOrder(previous, box);
            previous = box;
        }
    }
}

void BuildPointCodeFrame(QWidget* window, MainWindowWidgets& w) {
    auto* frame =
        MakeFrame(window, "Frame_Point_Code", "Point code", Twips(4440, 3960, 3960, 1800));
    w.Check_Point_code =
        Captioned<QCheckBox>(frame, "Check_Point_code",
                             "Exclude data with code:", Twips(120, kRowTop, 3720, kRowHeight));
    w.Text_Code_filter = Place<QLineEdit>(frame, "Text_Code_filter",
                                          Twips(120, kRowTop + kRowStep, 2400, kRowHeight));
    w.Text_Code_filter->setAccessibleName("Point code to exclude");
}

void BuildInstrumentAndInterpolation(QWidget* window, MainWindowWidgets& w) {
    auto* instrument =
        MakeFrame(window, "Frame_InstrumentType", "Instrument type", Twips(120, 5880, 4200, 780));
    w.Option_InstrumentType[0] = Captioned<QRadioButton>(instrument, "Option_InstrumentType_0",
                                                         FromProgramText(kInstrumentCaptions[0]),
                                                         Twips(120, 330, 1800, 360));
    w.Option_InstrumentType[1] = Captioned<QRadioButton>(instrument, "Option_InstrumentType_1",
                                                         FromProgramText(kInstrumentCaptions[1]),
                                                         Twips(2040, 330, 1800, 360));
    GroupOptions(instrument, w.Option_InstrumentType, instrument->title());
    auto* interpolation = MakeFrame(window, "Frame_Interpolation", "Interpolation method",
                                    Twips(4440, 5880, 3960, 780));
    w.Combo_Interpolation =
        Place<QComboBox>(interpolation, "Combo_Interpolation", Twips(120, 330, 3720, 360));
    w.Combo_Interpolation->setAccessibleName("Interpolation method");
}

// The row of the picture and the buttons, from its designed top down.
constexpr int kDesignedWidth = 8520, kDesignedHeight = 7620, kBottomRowTop = 6780;

// The buttons of the row at their designed places, moved left as far as a
// window narrower than designed needs to keep them in sight.
class BottomRow : public QWidget {
  public:
    explicit BottomRow(QWidget* parent) : QWidget(parent) {}

    void KeepInSight(QWidget* button) { buttons_.emplace_back(button, button->x()); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int shift = std::min(0, width() - Twips(0, 0, kDesignedWidth, 0).width());
        for (const auto& [button, designedX] : buttons_)
            button->move(designedX + shift, button->y());
    }

  private:
    std::vector<std::pair<QWidget*, int>> buttons_;
};

// `row` stands below the scrolled body, so that "Read" and "Cancel" stay in
// sight in a window the screen cuts short; the row keeps its designed places.
void BuildBottomRow(BottomRow* row, MainWindowWidgets& w) {
    auto rowTwips = [](int left, int top, int width, int height) {
        return Twips(left, top - kBottomRowTop, width, height);
    };
    w.Image1 = Place<QLabel>(row, "Image1", rowTwips(120, 6780, 1080, 720));
    w.Image1->setPixmap(DrawGeoidPicture(w.Image1->size()));
    w.Label4 = Place<QLabel>(row, "Label4", rowTwips(1320, 6960, 1800, 360));
    w.Command_Read_File =
        BoldButton(row, "Command_Read_File", "Read", rowTwips(5880, 6840, 1200, 420));
    w.Command_Cancel = BoldButton(row, "Command_Cancel", "Cancel", rowTwips(7200, 6840, 1200, 420));
    // A click on "Cancel" takes no focus, so it ends the program even while a
    // number box holds the focus with a refused entry.
    w.Command_Cancel->setFocusPolicy(Qt::TabFocus);
    row->KeepInSight(w.Command_Read_File);
    row->KeepInSight(w.Command_Cancel);
}

// The geoid's height over the ellipsoid, as a factor of its radius at angle t.
double Undulation(double t) {
    return 1 + 0.12 * std::sin(3 * t - std::numbers::pi) +
           0.05 * std::sin(7 * t + std::numbers::pi);
}

QPointF PointAt(const QRectF& ellipsoid, double t, double lift) {
    return {ellipsoid.center().x() + lift * ellipsoid.width() / 2 * std::cos(t),
            ellipsoid.center().y() - lift * ellipsoid.height() / 2 * std::sin(t)};
}

QPainterPath GeoidOutline(const QRectF& ellipsoid) {
    constexpr int kSteps = 120;
    QPainterPath geoid(PointAt(ellipsoid, 0, Undulation(0)));
    for (int i = 1; i <= kSteps; ++i) {
        double t = 2 * std::numbers::pi * i / kSteps;
        geoid.lineTo(PointAt(ellipsoid, t, Undulation(t)));
    }
    return geoid;
}

}  // namespace

MainWindowWidgets BuildMainWindowControls(QWidget* frameWindow) {
    MainWindowWidgets w;
    // The controls keep their designed places on a body of the designed size;
    // the window shows all of it where the screen has the room, and scrolls
    // it where the screen is smaller.
    QWidget* window = ScrollingBody(frameWindow);
    const QSize designed = Twips(0, 0, kDesignedWidth, kDesignedHeight).size();
    window->setFixedSize(Twips(0, 0, kDesignedWidth, kBottomRowTop).size());
    auto* bottomRow = new BottomRow(frameWindow);
    bottomRow->setObjectName("Bottom_Row");
    bottomRow->setFixedHeight(Twips(0, 0, 0, kDesignedHeight - kBottomRowTop).height());
    frameWindow->layout()->addWidget(bottomRow);
    frameWindow->setMaximumSize(designed);
    frameWindow->resize(designed);
    BuildFileFrame(window, w);
    BuildListFrames(window, w);
    BuildCoordinateTypeFrame(window, w);
    BuildSpacingFrame(window, w);
    BuildSexagesimalFrame(window, w);
    OrderSexagesimalAfterSpacing(w);
    BuildPointCodeFrame(window, w);
    BuildInstrumentAndInterpolation(window, w);
    BuildBottomRow(bottomRow, w);
    return w;
}

QPixmap DrawGeoidPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF ellipsoid = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(7, 7, -7, -7);
    painter.setPen(QPen(QColor(90, 110, 140), 1, Qt::DashLine));
    painter.setBrush(QColor(205, 222, 245));
    painter.drawEllipse(ellipsoid);
    painter.setPen(QPen(QColor(30, 130, 60), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(GeoidOutline(ellipsoid));
    // The separation N where the geoid stands highest.
    double top = std::numbers::pi / 2;
    painter.setPen(QPen(QColor(200, 40, 40), 1.5));
    painter.drawLine(PointAt(ellipsoid, top, 1), PointAt(ellipsoid, top, Undulation(top)));
    return picture;
}

}  // namespace brivane
