// What the benchmarks need to drive an import without windows.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "column_roles.hpp"
#include "shared_state.hpp"
#include "user_interface.hpp"

namespace bench {

// Shows nothing, answers every question with Yes (so an existing output is
// overwritten) and cancels the save dialog; messages go to standard error, as
// here they mean a failure.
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
    bool StopRequested() const override { return false; }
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

// The wizard's settings for the benchmarks' tables: lines of code, longitude,
// latitude and separation separated by ";".
inline void UseCodeLongitudeLatitudeSeparation(brivane::SharedState& state) {
    state.sDelimiter.assign(1, ';');
    state.iConsecutiveAsOne = true;
    state.iStartLine = 1;
    state.iRoleColumn.fill(brivane::kNoColumn);
    state.iRoleColumn[brivane::kRoleCode] = 1;
    state.iRoleColumn[brivane::kRoleX] = 2;
    state.iRoleColumn[brivane::kRoleY] = 3;
    state.iRoleColumn[brivane::kRoleSeparation] = 4;
}

}  // namespace bench
