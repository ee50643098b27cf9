/*
 * Runs one input through the reader of a model source and checks how it ends. The window record is
 * loaded, given its source and captured in that order, so that the state and settings passed to
 * the reader reflect the chosen source. The messages kept by QuietUi then show whether the result
 * and the report agree.
 */
#include "converter_target.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "main_window_rules.hpp"
#include "pipeline.hpp"
#include "quiet_ui.hpp"
#include "shared_state.hpp"
#include "source_list.hpp"
#include "source_table.hpp"

namespace fuzz {

namespace {

bool IsConverterReport(const std::string& text) {
    const std::string cannotCompute = "Unable to compute the selected file";
    const std::string unhandled = "Unhandler Error in ";
    if (text == cannotCompute) return true;
    const std::size_t causeStart = text.find("\r\n");
    // The + 2 steps over the line break: "Unhandler Error in X\r\n" has no cause and fails, while
    // "Unhandler Error in X\r\nBad row." passes.
    return text.starts_with(unhandled) && causeStart != std::string::npos &&
           causeStart + 2 < text.size() && text.back() == '.';
}

}  // namespace

void FuzzConverter(int modelSource, const std::uint8_t* data, std::size_t size) {
    const std::string& path = WriteInputFile(data, size);
    brivane::SharedState state;
    brivane::MainWindowRecord window;
    brivane::LoadMainWindow(window, state);
    brivane::ChooseModelSource(window, modelSource);
    brivane::CaptureMainWindowSettings(window, state);
    const brivane::WindowSettings settings = brivane::WindowSettingsOf(window);
    QuietUi ui;
    double offset = 0;
    int unitsCode = 0;
    const brivane::ModelReader reader = brivane::ReaderFor(modelSource);
    if (reader(state, settings, ui, path, offset, unitsCode)) {
        Require(ui.messages.empty(), "a converter that succeeds shows no message");
        // A file without a node gives an empty table, which the pipeline refuses.
        Require(state.dPoints.UpperBound() >= 0, "a converter that succeeds sizes its table");
    } else {
        // The count is checked first because front() needs a message to exist.
        Require(ui.messages.size() == 1, "a converter that fails shows one message");
        Require(IsConverterReport(ui.messages.front()), "a failure is a converter's report");
    }
}

int ModelSourceOfLayout(std::string_view layout) {
    const auto sources = brivane::ModelSources();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].layout == layout) return static_cast<int>(i);
    }
    // A string_view need not end in a null character, so its length is passed to the format.
    std::fprintf(stderr, "No model source reads the layout %.*s\n", static_cast<int>(layout.size()),
                 layout.data());
    std::abort();
}

}  // namespace fuzz
