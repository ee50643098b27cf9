// A user interface that records what the import logic shows, for tests.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "user_interface.hpp"

namespace brivane {

// Stands in for the real windows, so import code can run without a screen or a user: what it shows
// goes into public fields, and what it asks is answered from fields the test fills beforehand.
// Yes/No questions and save dialogs each have a queue of answers that is used up from the front,
// with a fixed outcome once it is empty. The lists only grow, so a test that checks one phase of a
// run clears them itself. A callback run on pending events can change this state in the middle of
// an import.
class RecordingUi : public UserInterface {
  public:
    struct Message {
        MessageStyle style;
        std::string title, text;
        MessageButtons buttons;
    };

    MessageAnswer ShowMessage(MessageStyle style, const std::string& title, const std::string& text,
                              MessageButtons buttons) override {
        messages.push_back({style, title, text, buttons});
        // Only a Yes/No question uses up a queued answer; a message with other buttons leaves the
        // queue alone. With a single No queued, the first question gets No and the second gets
        // `answer`.
        if (buttons == MessageButtons::YesNo && !questionAnswers.empty()) {
            MessageAnswer next = questionAnswers.front();
            questionAnswers.pop_front();
            return next;
        }
        return answer;
    }
    void ShowProgressBar() override { ++progressBarShown; }
    void SetProgress(float barWidthTwips, const std::string& caption) override {
        progressWidths.push_back(barWidthTwips);
        progressCaptions.push_back(caption);
    }
    void ProcessPendingEvents() override {
        // Counted before the callback runs, so the callback can act on the n-th call by reading
        // pendingEvents. If it sets stopRequested, the next StopRequested already reports it.
        ++pendingEvents;
        if (onPendingEvents) onPendingEvents();
    }
    bool StopRequested() const override { return stopRequested; }
    // The page is dropped: busyNow holds the state of the latest call, whichever page it was for.
    void SetBusy(Page, bool busy) override { busyNow = busy; }
    // A later preview of the same page replaces the earlier one, so only the last can be checked.
    void ShowPreview(Page page, const PreviewGrid& grid) override { previews[page] = grid; }
    void ShowPage(Page page) override { pages.push_back("show " + Name(page)); }
    void HidePage(Page page) override { pages.push_back("hide " + Name(page)); }

    void SetStatusCaption(const std::string& caption) override {
        statusCaptions.push_back(caption);
    }
    void SetProgressCaption(const std::string& caption) override {
        progressCaptions.push_back(caption);
    }
    std::optional<std::string> SaveFileDialog(const std::string& filter,
                                              const std::string& defaultExtension,
                                              const std::string& proposal) override {
        dialogs.push_back(filter + " " + defaultExtension + " " + proposal);
        if (dialogAnswers.empty()) return std::nullopt;  // cancelled
        std::string answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    void ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows, long lGridColumns,
                     const std::string& sUnits) override {
        results.push_back(sFile + " " + std::to_string(lNumberPtos) + " " +
                          std::to_string(lGridRows) + " " + std::to_string(lGridColumns) + " " +
                          sUnits);
    }
    void EndProgram() override { ended = true; }

    // The texts of the messages shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Message& m : messages) texts.push_back(m.text);
        return texts;
    }

    static std::string Name(Page page) {
        switch (page) {
            case Page::Form_Geoid_model_file: return "Form_Geoid_model_file";
            case Page::Form_Import_Wizard: return "Form_Import_Wizard";
            case Page::Form_Reader_2: return "Form_Reader_2";
            case Page::Form_Reader_3: return "Form_Reader_3";
            case Page::Form_Results: return "Form_Results";
        }
        // Reached only by a value outside the cases above. Without a default label, compilers can
        // warn when a new page has no case.
        return "?";
    }

    // A Yes/No question with nothing queued gets this too, so it is answered Ok unless the test
    // sets another value.
    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<Message> messages;
    int progressBarShown = 0;
    std::vector<float> progressWidths;
    // Filled by both SetProgress and SetProgressCaption, so an index here need not match the same
    // index in progressWidths.
    std::vector<std::string> progressCaptions;
    int pendingEvents = 0;
    std::function<void()> onPendingEvents;
    bool stopRequested = false;  // what StopRequested answers
    bool busyNow = false;
    std::map<Page, PreviewGrid> previews;
    std::vector<std::string> pages;
    std::vector<std::string> statusCaptions;
    std::vector<std::string> dialogs;       // "filter extension proposal"
    std::deque<std::string> dialogAnswers;  // names the save dialog returns, then cancel
    std::vector<std::string> results;       // "file points rows columns units"
    bool ended = false;
    // Answers to Yes/No questions, in order; then `answer`.
    std::deque<MessageAnswer> questionAnswers;
};

}  // namespace brivane
