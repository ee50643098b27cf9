// The program's own open and save dialogs, answered by typing into them as a
// user does: a grid's GDAL name is taken as typed, the open dialog comes back
// in the folder last used, and the save dialog asks nothing itself and never
// offers again the name that was just refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qt_user_interface.hpp"
#include "temp_folder.hpp"

namespace brivane {
namespace {

using testing_support::TempFolder;

// What the next file dialog showed when it opened, and what else was asked.
struct DialogSeen {
    bool opened = false;
    QString folder, nameBox;
    std::vector<std::string> questions;  // message boxes shown over it
};

// Types `name` into the next file dialog's name box and presses Enter; a
// message box that follows is recorded and answered "Yes". Whatever is still
// open after 10 s is closed, so that a fault fails the test instead of
// hanging it.
void TypeIntoNextDialog(QObject* context, const QString& name, DialogSeen& seen) {
    auto* watcher = new QTimer(context);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(watcher, &QTimer::destroyed, [clock] { delete clock; });
    QObject::connect(watcher, &QTimer::timeout, context, [watcher, clock, name, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock->elapsed() > 10000) {
            if (modal != nullptr) modal->close();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.questions.push_back(box->text().toStdString());
            box->done(QMessageBox::Yes);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || seen.opened) return;
        seen.opened = true;
        seen.folder = dialog->directory().absolutePath();
        auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (box == nullptr) return dialog->reject();
        seen.nameBox = box->text();
        box->setText(name);
        // Pressed once this tick is over, so that the watcher can answer what
        // the Enter opens.
        QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
    });
    watcher->start(10);
}

class FileDialogs : public ::testing::Test {
  protected:
    TempFolder folder;
    QtUserInterface ui;
    QWidget context;
};

TEST_F(FileDialogs, TheOpenDialogTakesAGridsGdalNameAndReturnsToTheFolderLastUsed) {
    folder.Write("model.txt", "P;4.9;52.4;42.9\n");
    folder.Write("two.tif", "II*");
    const QString file = QString::fromStdString(folder.File("model.txt"));
    DialogSeen first;
    TypeIntoNextDialog(&context, file, first);
    EXPECT_EQ(ui.openFileDialog(), file);
    ASSERT_TRUE(first.opened);

    // As GDAL lists it in its refusal of the whole file.
    const QString grid = "GTIFF_DIR:2:" + QString::fromStdString(folder.File("two.tif"));
    DialogSeen next;
    TypeIntoNextDialog(&context, grid, next);
    EXPECT_EQ(ui.openFileDialog(), grid) << "the name as typed";
    EXPECT_EQ(next.folder.toStdString(), folder.Path().string()) << "the folder last used";
}

// The name refused last (an existing model the user chose not to replace)
// is not offered again, and choosing an existing name asks nothing: the
// import asks its own question.
TEST_F(FileDialogs, TheSaveDialogAsksNothingAndOffersNoRefusedName) {
    folder.Write("model.UDM", "older model");
    const std::string refused = folder.File("model.UDM");
    DialogSeen seen;
    TypeIntoNextDialog(&context, "model.UDM", seen);
    std::optional<std::string> chosen =
        ui.SaveFileDialog("Geoid Model File|*.UDM*", "UDM", refused);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.nameBox, "");
    EXPECT_EQ(seen.folder.toStdString(), folder.Path().string());
    EXPECT_EQ(seen.questions, std::vector<std::string>{});
    EXPECT_EQ(chosen, std::optional<std::string>(refused));
}

}  // namespace
}  // namespace brivane
