// The windows' side of the core's user interface: message boxes, the third
// page's progress and status, the preview grids, the page flow, the file
// dialogs and the results window. Dialogs, the beep and the end of the
// program go through replaceable functions, so that tests can answer them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "user_interface.hpp"

namespace brivane {

class PreviewTable;

// The third page's progress bar (Shape_Progres), its caption (Label_Progres)
// and its status frame (Frame1).
class ProgressDisplay {
  public:
    virtual ~ProgressDisplay() = default;
    virtual void ShowProgressBar() = 0;
    virtual void SetProgress(float barWidthTwips, const QString& caption) = 0;
    virtual void SetProgressCaption(const QString& caption) = 0;
    virtual void SetStatusCaption(const QString& caption) = 0;
    // While work runs aside (sorting, writing): the bar moves on towards its
    // end, short of it, so that the user sees the import alive.
    virtual void ShowWorking(bool working) = 0;
};

// The results window.
class ResultsDisplay {
  public:
    virtual ~ResultsDisplay() = default;
    // Fills the window and shows it modally; returns when it is closed.
    virtual void Assing_Data_to_Form(const QString& sFile, long lNumberPtos, long lGridRows,
                                     long lGridColumns, const QString& sUnits) = 0;
};

class QtUserInterface : public UserInterface {
  public:
    QtUserInterface();

    // The windows, by page; the preview grid of the pages that have one.
    void Register(Page page, QWidget* window);
    void RegisterPreview(Page page, PreviewTable* grid);
    void RegisterProgress(ProgressDisplay* progress) { progress_ = progress; }
    void RegisterResults(ResultsDisplay* results) { results_ = results; }
    QWidget* Window(Page page) const;

    MessageAnswer ShowMessage(MessageStyle style, const std::string& title, const std::string& text,
                              MessageButtons buttons) override;
    void ShowProgressBar() override;
    void SetProgress(float barWidthTwips, const std::string& caption) override;
    void ProcessPendingEvents() override;
    bool StopRequested() const override { return stopRequested_; }
    // The third page's "< Back" and "Cancel" during a conversion ask the
    // running read to stop; a new conversion starts without the request.
    void RequestStop() { stopRequested_ = true; }
    void ClearStopRequest() { stopRequested_ = false; }
    // On a thread of its own, while the windows handle their events: a close,
    // "Cancel" or a key acts at once, and the bar moves.
    void RunAside(const std::function<void()>& work) override;
    void SetBusy(Page page, bool busy) override;
    void ShowPreview(Page page, const PreviewGrid& grid) override;
    void ShowPage(Page page) override;
    void HidePage(Page page) override;
    void SetStatusCaption(const std::string& caption) override;
    void SetProgressCaption(const std::string& caption) override;
    std::optional<std::string> SaveFileDialog(const std::string& filter,
                                              const std::string& defaultExtension,
                                              const std::string& proposal) override;
    void ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows, long lGridColumns,
                     const std::string& sUnits) override;
    void EndProgram() override;

    // The open dialog ChangeFile: the chosen path, or a typed name that is
    // none (a grid's GDAL name); empty when cancelled. It opens in the folder
    // it was last left in.
    std::function<QString()> openFileDialog;
    // The save dialog CommonDialog_Output, given the filter, the default
    // extension and the proposal; nothing when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)>
        saveFileDialog;
    std::function<void()> beep;
    std::function<void()> quit;

  private:
    QPoint ReplacedCentre(const QWidget* window) const;

    std::map<Page, QWidget*> windows_;
    std::optional<QRect> lastHidden_;  // where the page hidden last stood
    QString lastOpenFolder_;           // where the open dialog was last left
    std::map<Page, PreviewTable*> previews_;
    ProgressDisplay* progress_ = nullptr;
    ResultsDisplay* results_ = nullptr;
    bool stopRequested_ = false;
};

}  // namespace brivane
