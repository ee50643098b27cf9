/*
 * Carries out the core's requests with Qt dialogs and with the windows, grids and displays
 * registered beforehand. Pages and grids are looked up by Page, and a request whose target was not
 * registered is skipped. Showing and hiding pages share the last hidden geometry, so that a page
 * can open centred where the one before it stood. Long work runs on a second thread while the
 * calling thread goes on handling events.
 */
#include "qt_user_interface.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <atomic>
#include <exception>
#include <thread>

#include "preview_table.hpp"
#include "screen_fit.hpp"

namespace brivane {

namespace {

QMessageBox::Icon IconOf(MessageStyle style) {
    switch (style) {
        case MessageStyle::Critical: return QMessageBox::Critical;
        case MessageStyle::Warning: return QMessageBox::Warning;
        case MessageStyle::Question: return QMessageBox::Question;
        case MessageStyle::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// "Geoid Model File|*.UDM*" as a Qt filter: "Geoid Model File (*.UDM*)".
QString QtFilter(const QString& filter) {
    // Only a single "name|patterns" pair is converted; a filter with more or fewer parts is passed
    // on unchanged.
    QStringList parts = filter.split('|');
    return parts.size() == 2 ? parts[0] + " (" + parts[1] + ")" : filter;
}

// The name the user gave: the dialog makes a name it cannot find a path in
// its folder, which a grid's GDAL name (GTIFF_DIR:2:/data/model.tif) is not.
QString GivenName(const QFileDialog& dialog, const QString& chosen) {
    // With the dialog in /work, the name GTIFF_DIR:2:/data/model.tif can come back as
    // /work/GTIFF_DIR:2:/data/model.tif. No such file exists, so the folder is cut off and,
    // because of the colon, the typed name is returned. A new name without a colon, such as
    // /work/new.txt, keeps its full path.
    const QString folder = dialog.directory().absolutePath() + '/';
    if (QFileInfo::exists(chosen) || !chosen.startsWith(folder)) return chosen;
    const QString typed = chosen.mid(folder.size());
    return typed.contains(':') ? typed : chosen;
}

}  // namespace

QtUserInterface::QtUserInterface() {
    // The lambda captures this to remember the folder between calls, so it must not be called once
    // this object is gone.
    openFileDialog = [this] {
        QFileDialog dialog(nullptr, {}, lastOpenFolder_, "All files (*)");
        dialog.setObjectName("ChangeFile");
        // Any name is taken: the source's own checks judge it at "Read".
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString chosen = dialog.selectedFiles().front();
        const QFileInfo file(chosen);
        // The folder of a name that is no existing file would mean nothing, so the dialog's own
        // folder is remembered instead.
        lastOpenFolder_ = file.exists() ? file.absolutePath() : dialog.directory().absolutePath();
        return GivenName(dialog, chosen);
    };
    saveFileDialog = [](const QString& filter, const QString& extension,
                        const QString& proposal) -> std::optional<QString> {
        // It opens after `proposal` was refused (or not to be replaced): in
        // its folder, with an empty name, so that Enter cannot give it again.
        QFileDialog dialog(nullptr, {}, QFileInfo(proposal).absolutePath(), QtFilter(filter));
        dialog.setObjectName("CommonDialog_Output");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        // The import asks whether to replace a file, after its own checks.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front();
    };
    beep = [] { QApplication::beep(); };
    quit = [] { QApplication::quit(); };
}

void QtUserInterface::Register(Page page, QWidget* window) {
    // The maps keep bare pointers and delete nothing: a window must outlive the calls that use it.
    // Registering a page again replaces its window.
    windows_[page] = window;
}

void QtUserInterface::RegisterPreview(Page page, PreviewTable* grid) {
    previews_[page] = grid;
}

QWidget* QtUserInterface::Window(Page page) const {
    auto found = windows_.find(page);
    return found == windows_.end() ? nullptr : found->second;
}

MessageAnswer QtUserInterface::ShowMessage(MessageStyle style, const std::string& title,
                                           const std::string& text, MessageButtons buttons) {
    QMessageBox box(
        IconOf(style), QString::fromStdString(title), QString::fromStdString(text),
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setObjectName("MessageBox");
    // A question that could replace a file waits for a deliberate "Yes".
    if (buttons == MessageButtons::YesNo) box.setDefaultButton(QMessageBox::No);
    int answer = box.exec();
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // Everything but "Yes" counts as "No", closing the box with Escape included.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtUserInterface::ShowProgressBar() {
    if (progress_ != nullptr) progress_->ShowProgressBar();
}

void QtUserInterface::SetProgress(float barWidthTwips, const std::string& caption) {
    if (progress_ != nullptr)
        progress_->SetProgress(barWidthTwips, QString::fromStdString(caption));
}

void QtUserInterface::ProcessPendingEvents() {
    QApplication::processEvents();
}

// Returns only when the work has ended, yet the user's input may run other handlers in the
// meantime. The work must not touch widgets, which belong to the main thread. An exception is
// carried over and thrown again here, since one that left the thread's function would end the
// program.
void QtUserInterface::RunAside(const std::function<void()>& work) {
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set before the wake-up is posted: the other way round, the loop could take that event,
        // find done still false and wait with nothing left to wake it.
        done = true;
        // Wakes the loop below, which may be waiting for an event.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    if (progress_ != nullptr) progress_->ShowWorking(true);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // After the join, the worker's write to failure can be read without a race.
    worker.join();
    if (progress_ != nullptr) progress_->ShowWorking(false);
    if (failure) std::rethrow_exception(failure);
}

// Qt stacks override cursors, so each call with true needs one with false. The cursor changes for
// the whole application, whichever page is given.
void QtUserInterface::SetBusy(Page, bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtUserInterface::ShowPreview(Page page, const PreviewGrid& grid) {
    auto found = previews_.find(page);
    if (found != previews_.end()) found->second->Show(grid);
}

void QtUserInterface::ShowPage(Page page) {
    QWidget* window = Window(page);
    if (window == nullptr) return;
    // A page already visible stays where the user put it. Otherwise a 400 by 300 page replacing
    // one centred at (700, 500) gets its corner at (500, 350), before FitOnScreen corrects size
    // and place.
    if (!window->isVisible()) {
        QSize size = window->size().expandedTo(window->minimumSizeHint());
        window->move(ReplacedCentre(window) - QPoint(size.width() / 2, size.height() / 2));
        FitOnScreen(window);
    }
    window->show();
}

void QtUserInterface::HidePage(Page page) {
    QWidget* window = Window(page);
    if (window == nullptr) return;
    // Read before hiding, and only from a visible window, so that hiding a page twice does not
    // overwrite the place of the one last seen.
    if (window->isVisible()) lastHidden_ = window->geometry();
    window->hide();
}

// A page opens where the one it replaces stood: one still shown, else the
// one just hidden; the first page opens in the middle of the screen.
QPoint QtUserInterface::ReplacedCentre(const QWidget* window) const {
    // The map runs in the order of Page, so with several other pages visible the first in that
    // order decides.
    for (const auto& [page, other] : windows_) {
        if (other != window && other->isVisible()) return other->geometry().center();
    }
    if (lastHidden_) return lastHidden_->center();
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QPoint() : screen->availableGeometry().center();
}

// Handles pending events before it returns, so input may run other handlers within this call;
// SetProgressCaption does not.
void QtUserInterface::SetStatusCaption(const std::string& caption) {
    if (progress_ != nullptr) progress_->SetStatusCaption(QString::fromStdString(caption));
    QApplication::processEvents();  // shown at once
}

void QtUserInterface::SetProgressCaption(const std::string& caption) {
    if (progress_ != nullptr) progress_->SetProgressCaption(QString::fromStdString(caption));
}

std::optional<std::string> QtUserInterface::SaveFileDialog(const std::string& filter,
                                                           const std::string& defaultExtension,
                                                           const std::string& proposal) {
    std::optional<QString> chosen =
        saveFileDialog(QString::fromStdString(filter), QString::fromStdString(defaultExtension),
                       QString::fromStdString(proposal));
    // A cancelled dialog stays apart from a chosen name: the caller gets no value, not an empty
    // string.
    if (!chosen) return std::nullopt;
    return chosen->toStdString();
}

void QtUserInterface::ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows,
                                  long lGridColumns, const std::string& sUnits) {
    if (results_ != nullptr) {
        results_->Assing_Data_to_Form(QString::fromStdString(sFile), lNumberPtos, lGridRows,
                                      lGridColumns, QString::fromStdString(sUnits));
    }
}

void QtUserInterface::EndProgram() {
    // Hidden directly, without recording a place as HidePage does, since no page follows.
    for (auto& [page, window] : windows_) window->hide();
    quit();
}

}  // namespace brivane
