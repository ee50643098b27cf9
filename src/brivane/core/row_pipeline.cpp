#include "row_pipeline.hpp"

#include <memory>
#include <new>
#include <optional>

#include "cardelle.h"
#include "numbers.hpp"
#include "pipeline_steps.hpp"

namespace brivane {

namespace {

// Hands the source's rows to the writer with the progress shown, and keeps
// why the writing stopped.
class RowsToWriter final : public GridRows {
  public:
    RowsToWriter(RowSource& source, UserInterface& ui) : source_(source), ui_(ui) {}

    bool FillRow(std::int32_t row, std::span<double> separations) override {
        try {
            read = source_.ReadRow(row, separations, ui_);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            return false;
        }
        if (read != RowRead::Done) return false;
        stopped = !ShowProgressPercent(ui_, (row + 1) * 100L / source_.Grid().rows);
        return !stopped;
    }

    RowRead read = RowRead::Done;
    bool stopped = false, outOfMemory = false;

  private:
    RowSource& source_;
    UserInterface& ui_;
};

// Stopped by the user, as a reader stops: back to the main window.
PipelineOutcome BackToTheMainWindow(UserInterface& ui) {
    ui.HidePage(Page::Form_Reader_3);
    ui.ShowPage(Page::Form_Geoid_model_file);
    return PipelineOutcome::Stopped;
}

PipelineOutcome NotEnoughMemory(const SharedState& state, UserInterface& ui) {
    Tell(ui, "Not enough memory to read " + state.sInputFile + ".");
    return PipelineOutcome::Stopped;
}

// The source opened and its range found; nullptr when the pipeline stops.
std::unique_ptr<RowSource> Open(RowSourceOpener open, SharedState& state, UserInterface& ui) {
    try {
        return open(state, ui, state.sInputFile);
    } catch (const std::bad_alloc&) {
        NotEnoughMemory(state, ui);
        return nullptr;
    }
}

struct Writing {
    std::int32_t result = 0;
    RowRead read = RowRead::Done;
    bool stopped = false, outOfMemory = false;
};

// The three describing calls and the rows call, once.
Writing Write(RowSource& source, const SharedState& state, const WindowSettings& settings,
              UserInterface& ui, ModelWriter& writer, const std::string& output,
              const GridCorners& corners, std::int32_t rows) {
    const StreamedGrid& grid = source.Grid();
    Writing writing;
    writing.result =
        DescribeModel(state, settings, writer, output, corners, grid.offset, grid.unitsCode, rows);
    if (writing.result != 0) return writing;
    RowsToWriter handOver(source, ui);
    writing.result = writer.WriteRowsFileUDM(output, grid.offset, handOver);
    writing.read = handOver.read;
    writing.stopped = handOver.stopped;
    writing.outOfMemory = handOver.outOfMemory;
    return writing;
}

// A range the file stated that the rows did not hold (or that let a value
// through the writer cannot store) is measured, and the model written anew.
bool MustMeasure(const Writing& writing, const StreamedGrid& grid) {
    return writing.read == RowRead::RangeMoved ||
           (writing.result == CARDELLE_VALUE_TOO_LARGE && !grid.measured);
}

}  // namespace

PipelineOutcome RunRowPipeline(RowSourceOpener open, SharedState& state,
                               const WindowSettings& settings, UserInterface& ui,
                               ModelWriter& writer, const std::string& proposal) {
    std::unique_ptr<RowSource> source = Open(open, state, ui);
    if (source == nullptr || ui.StopRequested()) return PipelineOutcome::Stopped;
    if (!CanDescribe(state, ui)) return PipelineOutcome::Stopped;
    const StreamedGrid& streamed = source->Grid();
    const GridCorners corners{streamed.x1, streamed.y1, streamed.xn, streamed.yn, streamed.Count()};
    PipelineOutcome refusal{};
    std::optional<GridSize> grid = CheckGrid(state, corners, ui, refusal);
    if (!grid) return refusal;
    std::string output;
    if (!SettleOutput(state, ui, writer, proposal, output)) return PipelineOutcome::Stopped;
    ModelCompletion completion;
    if (!PrepareCompletion(state, ui, output, completion)) return PipelineOutcome::NotWritten;
    ui.SetStatusCaption("Status: Sorting and Writing File");
    Writing writing;
    for (;;) {
        if (ui.StopRequested()) return BackToTheMainWindow(ui);
        writing = Write(*source, state, settings, ui, writer, output, corners, grid->rows);
        if (!MustMeasure(writing, streamed)) break;
        try {
            if (!source->MeasureRange(ui)) return PipelineOutcome::Stopped;
        } catch (const std::bad_alloc&) {
            return NotEnoughMemory(state, ui);
        }
    }
    if (writing.stopped) return BackToTheMainWindow(ui);
    if (writing.outOfMemory) return NotEnoughMemory(state, ui);
    if (writing.read == RowRead::Failed) return PipelineOutcome::Stopped;
    if (writing.result != 0) return RefuseUnwritten(ui, output, writing.result, {});
    // The bar's end: the model is in place. A stop asked for now is told there.
    (void)ShowProgressPercent(ui, 100);
    return Conclude(ui, output, corners.n, *grid, streamed.unitsCode, completion);
}

}  // namespace brivane
