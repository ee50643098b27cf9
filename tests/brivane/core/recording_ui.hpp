// A user interface that records what the import logic shows, for tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "user_interface.hpp"

namespace brivane {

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
        return answer;
    }
    void ShowProgressBar() override { ++progressBarShown; }
    void SetProgress(float barWidthTwips, const std::string& caption) override {
        progressWidths.push_back(barWidthTwips);
        progressCaptions.push_back(caption);
    }
    void ProcessPendingEvents() override {
        ++pendingEvents;
        if (onPendingEvents) onPendingEvents();
    }
    void SetBusy(Page, bool busy) override { busyNow = busy; }
    void ShowPreview(Page page, const PreviewGrid& grid) override { previews[page] = grid; }
    void ShowPage(Page page) override { pages.push_back("show " + Name(page)); }
    void HidePage(Page page) override { pages.push_back("hide " + Name(page)); }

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
        return "?";
    }

    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<Message> messages;
    int progressBarShown = 0;
    std::vector<float> progressWidths;
    std::vector<std::string> progressCaptions;
    int pendingEvents = 0;
    std::function<void()> onPendingEvents;
    bool busyNow = false;
    std::map<Page, PreviewGrid> previews;
    std::vector<std::string> pages;
};

}  // namespace brivane
