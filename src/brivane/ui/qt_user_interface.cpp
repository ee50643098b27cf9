#include "qt_user_interface.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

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
    QStringList parts = filter.split('|');
    return parts.size() == 2 ? parts[0] + " (" + parts[1] + ")" : filter;
}

}  // namespace

QtUserInterface::QtUserInterface() {
    openFileDialog = [] { return QFileDialog::getOpenFileName(nullptr, {}, {}, "All files (*)"); };
    saveFileDialog = [](const QString& filter, const QString& extension,
                        const QString& proposal) -> std::optional<QString> {
        QFileDialog dialog(nullptr, {}, proposal, QtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().front();
    };
    beep = [] { QApplication::beep(); };
    quit = [] { QApplication::quit(); };
}

void QtUserInterface::Register(Page page, QWidget* window) {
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
    if (window->isVisible()) lastHidden_ = window->geometry();
    window->hide();
}

// A page opens where the one it replaces stood: one still shown, else the
// one just hidden; the first page opens in the middle of the screen.
QPoint QtUserInterface::ReplacedCentre(const QWidget* window) const {
    for (const auto& [page, other] : windows_) {
        if (other != window && other->isVisible()) return other->geometry().center();
    }
    if (lastHidden_) return lastHidden_->center();
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QPoint() : screen->availableGeometry().center();
}

void QtUserInterface::SetStatusCaption(const std::string& caption) {
    if (progress_ != nullptr) progress_->SetStatusCaption(QString::fromStdString(caption));
    QApplication::processEvents();  // shown at once: sorting and writing block the window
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
    for (auto& [page, window] : windows_) window->hide();
    quit();
}

}  // namespace brivane
