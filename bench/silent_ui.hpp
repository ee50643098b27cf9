// A user interface for benchmarks: shows nothing, answers every question with
// Yes (so an existing output is overwritten) and cancels the save dialog;
// messages go to standard error, as here they mean a failure.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "user_interface.hpp"

namespace bench {

class SilentUi : public brivane::UserInterface {
  public:
    brivane::MessageAnswer ShowMessage(brivane::MessageStyle, const std::string&,
                                       const std::string& text,
                                       brivane::MessageButtons buttons) override {
        if (buttons == brivane::MessageButtons::YesNo) return brivane::MessageAnswer::Yes;
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return brivane::MessageAnswer::Ok;
    }
    void ShowProgressBar() override {}
    void SetProgress(float, const std::string&) override {}
    void ProcessPendingEvents() override {}
    void SetBusy(brivane::Page, bool) override {}
    void ShowPreview(brivane::Page, const brivane::PreviewGrid&) override {}
    void ShowPage(brivane::Page) override {}
    void HidePage(brivane::Page) override {}
    void SetStatusCaption(const std::string&) override {}
    void SetProgressCaption(const std::string&) override {}
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    void ShowResults(const std::string&, long, long, long, const std::string&) override {}
    void EndProgram() override {}
};

}  // namespace bench
