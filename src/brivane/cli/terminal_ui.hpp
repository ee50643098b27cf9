// The user interface of the command line: messages and progress on standard
// error, the results on standard output, and the questions answered by the
// options, since nobody is there to answer them.
#pragma once

#include <ostream>
#include <string_view>

#include "stop_signals.hpp"
#include "user_interface.hpp"

namespace brivane::cli {

// Writes "brivane-import: <text>" as a line of its own.
void PrintMessage(std::ostream& err, std::string_view text);

class TerminalUi : public UserInterface {
  public:
    // `overwrite`: the answer to "... already exists, overwrite?" is Yes.
    TerminalUi(std::ostream& out, std::ostream& err, bool overwrite);
    ~TerminalUi() override;
    TerminalUi(const TerminalUi&) = delete;
    TerminalUi& operator=(const TerminalUi&) = delete;

    MessageAnswer ShowMessage(MessageStyle style, const std::string& title, const std::string& text,
                              MessageButtons buttons) override;
    void ShowProgressBar() override;
    void SetProgress(float barWidthTwips, const std::string& caption) override;
    void ProcessPendingEvents() override {}
    bool StopRequested() const override { return platform::StopRequested(); }
    void SetBusy(Page, bool) override {}
    void ShowPreview(Page, const PreviewGrid&) override {}
    void ShowPage(Page) override {}
    void HidePage(Page) override {}
    void SetStatusCaption(const std::string& caption) override;
    void SetProgressCaption(const std::string& caption) override;
    std::optional<std::string> SaveFileDialog(const std::string& filter,
                                              const std::string& defaultExtension,
                                              const std::string& proposal) override;
    void ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows, long lGridColumns,
                     const std::string& sUnits) override;
    // The run ends when the import returns.
    void EndProgram() override {}

  private:
    // A caption on a line of its own on standard error.
    void PrintLine(const std::string& text);
    // Ends a progress line that "\r" keeps rewriting, before other text.
    void EndProgressLine();

    std::ostream& out_;
    std::ostream& err_;
    bool overwrite_;
    bool progressLineOpen_ = false;
    std::string progressCaption_;  // what the open progress line shows
};

}  // namespace brivane::cli
