// Everything the import logic needs from the user or the screen. The windows
// implement it; tests implement it with a recording fake; the command-line
// front end with a terminal.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "preview_grid.hpp"

namespace brivane {

enum class MessageStyle { Critical, Warning, Question, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// The windows of the program, named as the forms are.
enum class Page {
    Form_Geoid_model_file,
    Form_Import_Wizard,
    Form_Reader_2,
    Form_Reader_3,
    Form_Results
};

class UserInterface {
  public:
    virtual ~UserInterface() = default;

    // A message box; blocks until the user answers.
    virtual MessageAnswer ShowMessage(MessageStyle style, const std::string& title,
                                      const std::string& text, MessageButtons buttons) = 0;

    // The progress bar of the third page: shown at width 0, then set.
    virtual void ShowProgressBar() = 0;
    virtual void SetProgress(float barWidthTwips, const std::string& caption) = 0;
    // Lets the user interface handle what is waiting (a click on "< Back").
    virtual void ProcessPendingEvents() = 0;
    // Whether the user has asked the running read to stop ("< Back" or
    // "Cancel" on the third page, an interrupt on the terminal). Readers ask
    // it through their progress calls (ShowReadProgress), so every reader
    // stops the same way.
    virtual bool StopRequested() const = 0;

    // Runs `work` (sorting, writing: no calls into the user interface) where
    // it does not hold the user interface up, and returns when it is done.
    // A stop asked for meanwhile is seen by StopRequested afterwards.
    virtual void RunAside(const std::function<void()>& work) { work(); }

    // Shows the busy (hourglass) pointer over a page, or the normal one.
    virtual void SetBusy(Page page, bool busy) = 0;
    // Shows `grid` in the preview grid of `page`.
    virtual void ShowPreview(Page page, const PreviewGrid& grid) = 0;

    virtual void ShowPage(Page page) = 0;
    virtual void HidePage(Page page) = 0;

    // The third page's status caption (Frame1), shown at once.
    virtual void SetStatusCaption(const std::string& caption) = 0;
    // The third page's progress caption (Label_Progres) alone.
    virtual void SetProgressCaption(const std::string& caption) = 0;
    // The save dialog: `filter` as "description|pattern", the default
    // extension and the proposed name. Nothing when the user cancels.
    virtual std::optional<std::string> SaveFileDialog(const std::string& filter,
                                                      const std::string& defaultExtension,
                                                      const std::string& proposal) = 0;
    // The results window (Assing_Data_to_Form); returns when it is closed.
    virtual void ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows,
                             long lGridColumns, const std::string& sUnits) = 0;
    // Closes every open file and ends the program.
    virtual void EndProgram() = 0;
};

}  // namespace brivane
