/*
 * Builds a static welcome page, with a painted picture beside a column of texts and a row of
 * buttons below. The constructor assembles the parts from BuildTexts and BuildButtons and
 * registers the page with the user interface. The page reads no input; its buttons just hide it
 * and show a neighbouring page, or end the program.
 */
#include "form_import_wizard.hpp"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keys.hpp"
#include "screen_fit.hpp"
#include "wizard_buttons.hpp"

namespace brivane {

namespace {

// The order is the order on the page, and the first entry becomes the title: TextLabel names it
// "Label1", the name BuildTexts looks up.
constexpr const char* kTexts[] = {
    "Welcome to the Brivane Wizard",
    "This wizard allows a geoid model to be read from a delimited text file and transform it "
    "into a format to be used with the Corvath program.",
    "The geoid model file can have any number of columns and be delimited by any character but "
    "must contain the following information:",
    "Latitude, Longitude, Geoid-Ellipsoid separation",
    "or",
    "Grid Easting, Grid Northing, Geoid-Ellipsoid separation",
    "To continue, click the Next button.",
};

// The side picture: an undulating geoid over the smooth ellipsoid, drawn here
// so that the program carries no image file.
QPixmap GeoidPicture() {
    constexpr int kWidth = 120;
    constexpr int kHeight = 260;
    // A new pixmap has undefined contents, so the sky has to fill all of it before anything else
    // is drawn.
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(24, 60, 120));
    sky.setColorAt(1, QColor(120, 170, 220));
    painter.fillRect(picture.rect(), sky);
    // Wider than the picture on purpose of shape: x runs from -72 to 192 and y from 117 to 377, so
    // on 120 by 260 pixels only the upper arc is seen, with its top at the middle, x = 60.
    QRectF ellipsoid(-kWidth * 0.6, kHeight * 0.45, kWidth * 2.2, kHeight);
    painter.setPen(QPen(QColor(240, 240, 240), 2));
    painter.setBrush(QColor(70, 130, 80));
    painter.drawEllipse(ellipsoid);
    QPainterPath geoid(QPointF(0, kHeight * 0.47));
    // The curve starts at y = 122.2 and ends at 119.6. Its control points at y = 104 and y = 143
    // pull it up on the left and down on the right, which makes the wave.
    geoid.cubicTo(kWidth * 0.3, kHeight * 0.40, kWidth * 0.6, kHeight * 0.55, kWidth,
                  kHeight * 0.46);
    painter.setPen(QPen(QColor(255, 200, 60), 3));
    // With the green brush still set, drawPath would also fill the area between the curve and the
    // line joining its ends.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(geoid);
    return picture;
}

QLabel* TextLabel(QWidget* parent, int index) {
    auto* label = new QLabel(kTexts[index], parent);
    label->setObjectName(QString("Label%1").arg(index + 1));
    label->setWordWrap(true);
    return label;
}

}  // namespace

Form_Import_Wizard::Form_Import_Wizard(BrivaneContext& context, QtUserInterface& ui,
                                       QWidget* parent)
    : QWidget(parent), context_(context), ui_(ui) {
    setObjectName("Form_Import_Wizard");
    setWindowTitle("Brivane");
    auto* image = new QLabel(this);
    image->setObjectName("Image2");
    image->setPixmap(GeoidPicture());
    auto* body = new QHBoxLayout;
    body->addWidget(image, 0, Qt::AlignTop);
    // The stretch of 1 against the picture's 0 gives extra width to the texts.
    body->addWidget(BuildTexts(), 1);
    auto* page = new QVBoxLayout(ScrollingBody(this));
    page->addLayout(body);
    page->addWidget(BuildButtons());
    resize(520, 320);
    ui_.Register(Page::Form_Import_Wizard, this);
}

QWidget* Form_Import_Wizard::BuildTexts() {
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* texts = new QVBoxLayout(frame);
    for (int i = 0; i < static_cast<int>(std::size(kTexts)); ++i) {
        texts->addWidget(TextLabel(frame, i));
    }
    // Found by object name, so the numbering in TextLabel and this name have to change together; a
    // failed search would give null.
    QLabel* title = frame->findChild<QLabel*>("Label1");
    QFont font = title->font();
    font.setBold(true);
    // Scales the inherited size, so a font of 9 points becomes 12.6.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    texts->addStretch();
    return frame;
}

QWidget* Form_Import_Wizard::BuildButtons() {
    WizardButtons buttons = MakeWizardButtons(this);
    connect(buttons.next, &QPushButton::clicked, this, [this] {
        ui_.HidePage(Page::Form_Import_Wizard);
        ui_.ShowPage(Page::Form_Reader_2);
    });
    connect(buttons.back, &QPushButton::clicked, this, [this] {
        ui_.HidePage(Page::Form_Import_Wizard);
        ui_.ShowPage(Page::Form_Geoid_model_file);
    });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { ui_.EndProgram(); });
    InstallDialogKeys(this, buttons.next, buttons.cancel);
    return buttons.row;
}

}  // namespace brivane
