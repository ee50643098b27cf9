// "Raster grid" written through the writer's rows call against the same
// import through the point table, which a writer with the four calls only
// still takes: the same model byte for byte, or the same refusal, for every
// kind of raster the tests use; a stated range that is wrong changes
// nothing; and a stop while the rows are written leaves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "cardelle.h"
#include "cardelle_binding.hpp"
#include "main_window_rules.hpp"
#include "pipeline.hpp"
#include "raster_writer.hpp"
#include "recording_ui.hpp"
#include "source_list.hpp"
#include "source_table.hpp"
#include "temp_folder.hpp"
#include "working_folder.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;
using testing_support::RasterFile;
using testing_support::TempFolder;

// Imports each raster twice through the same window steps, once per kind of writer, and compares
// everything the two runs leave behind. `Import` performs one run and keeps its state and recorded
// interface; `BothWays` makes two of them in one folder and moves the first run's files aside
// before the second begins. `Cases` supplies generated rasters, while other tests supply files
// made or found elsewhere. The last two tests use a single writer and look at the progress bar and
// at a stop instead. The source is looked up by its caption, so a reordered list does no harm, and
// a missing caption gives -1.
int RasterGridPosition() {
    const std::vector<std::string_view> captions = ModelSourceCaptions();
    auto found = std::find(captions.begin(), captions.end(), "Raster grid");
    return found == captions.end() ? -1 : static_cast<int>(found - captions.begin());
}

// The writer library as one without the rows call: the import takes the
// point table.
class FourCallsOnly final : public ModelWriter {
  public:
    // Except for the two rows members, each call goes straight to the real library, so a
    // difference between the two models comes from the route taken and not from another writer.
    bool Ready(UserInterface& ui) override { return library_.Ready(ui); }
    std::int32_t WriteHeaderFileUDM(const std::string& outputFile) override {
        return library_.WriteHeaderFileUDM(outputFile);
    }
    std::int32_t WriteBodyFileUDM(const std::string& outputFile, std::int16_t flags,
                                  std::int32_t n) override {
        return library_.WriteBodyFileUDM(outputFile, flags, n);
    }
    std::int32_t WriteCoordTypeFileUDM(const std::string& outputFile, std::int16_t coordinateType,
                                       std::int16_t unitsCode, double x1, double y1, double xn,
                                       double yn, double spacingX, double spacingY, double offset,
                                       std::int32_t rowCount, std::int32_t n,
                                       const std::string& ellipsoidName, double semiMajorAxis,
                                       double flattening) override {
        return library_.WriteCoordTypeFileUDM(outputFile, coordinateType, unitsCode, x1, y1, xn, yn,
                                              spacingX, spacingY, offset, rowCount, n,
                                              ellipsoidName, semiMajorAxis, flattening);
    }
    std::int32_t WritePtsFileUDM(const std::string& outputFile, const double* points,
                                 std::int32_t n, double offset) override {
        // Counted before the library is called, so a write that fails counts too. A test can
        // thereby prove that the point table route was really taken.
        ++tableWrites;
        return library_.WritePtsFileUDM(outputFile, points, n, offset);
    }
    // This answer steers the import to the point table. If it were true, both runs of `BothWays`
    // would stream and the comparison would prove nothing.
    bool StreamsRows() const override { return false; }
    std::int32_t WriteRowsFileUDM(const std::string&, double, GridRows&) override {
        // ADD_FAILURE marks the test as failed but does not leave the function, so an error code
        // is still returned and no rows are consumed.
        ADD_FAILURE() << "the rows call of a writer that has none";
        return CARDELLE_BAD_ARGUMENT;
    }

    int tableWrites = 0;

  private:
    CardelleBinding library_;
};

// One import of `input` as the window does it, its model written into
// `folder`, which is the working folder meanwhile.
struct Import {
    SharedState state;
    WindowSettings settings;
    RecordingUi ui;
    // Holds from the start, so an import refused at the Read button, before the pipeline runs,
    // also counts as Stopped. Only the messages tell the two kinds of refusal apart.
    PipelineOutcome outcome = PipelineOutcome::Stopped;

    // The whole import happens in the constructor, so a caller cannot set an answer or a hook on
    // `ui` beforehand. A test that needs one has to repeat these steps itself.
    Import(const TempFolder& folder, const std::string& input, int band, ModelWriter& writer) {
        MainWindowRecord window;
        LoadMainWindow(window, state);
        ChooseModelSource(window, RasterGridPosition());
        window.sChosenFile = input;
        state.iRasterBand = band;
        // Any focus other than the default one means the button did not accept the input; the
        // pipeline is then not run and `writer` is not used.
        if (ReadButton(window, state, settings, ui) != Focus{}) return;
        // Must live until the pipeline returns: "Undix.INI" is looked for in this folder
        // afterwards, though only the model's path is handed over.
        testing_support::WorkingFolder here(folder.Path());
        outcome = RunPipeline(state, settings, ui, writer, folder.File("model.UDM"));
    }

    // Joins the texts in the order they were recorded, one per line, so comparing two results
    // checks number, wording and order at once. The same string serves as the explanation of a
    // failed check.
    std::string Messages() const {
        std::string all;
        for (const std::string& text : ui.Texts()) all += text + "\n";
        return all;
    }
};

// An aggregate filled by position: name, raster, file, band. A new field belongs at the end with a
// default, or the lists in `Cases` would shift.
struct Case {
    const char* name;
    RasterFile raster;
    const char* file = "model.tif";
    int band = 1;
};

// Starts from a default `RasterFile`, so each case spells out only what sets it apart from the
// plain north-up one.
RasterFile With(const std::function<void(RasterFile&)>& change) {
    RasterFile raster;
    change(raster);
    return raster;
}

// Every kind of raster the tests of the source read, and ranges the file
// states rightly and wrongly.
std::vector<Case> Cases() {
    // `west` is the outer edge of the first cell, so with cells of 30 degrees the first node lies
    // at west + 15. For west = -15 the nodes start at 0; width 12 ends at 330, and width 13
    // repeats the first meridian at 360.
    auto global = [](double west, int width) {
        return With([=](RasterFile& r) {
            r.width = width, r.height = 3;
            r.transform = {west, 30, 0, 45, 0, -30};
            // The value depends on the meridian alone, so nodes a full turn apart agree: with west
            // = -15, columns 0 and 12 both give 0. Adding 720 keeps the argument positive, since
            // fmod keeps the sign of its dividend: west = -195 gives -180 + 720 = 540, then 180,
            // then 18. `west` is captured by copy because the function outlives this call.
            r.value = [=](int c, int) { return std::fmod(west + 15 + 30 * c + 720, 360) / 10; };
        });
    };
    // Varies only the statement about the values, not the values themselves, so each of these
    // cases should yield the model of the plain raster.
    auto stated = [](double low, double high, bool approximate) {
        return With([=](RasterFile& r) {  // values 40 to 44.75
            r.statedRange = std::pair{low, high};
            r.statedApproximate = approximate;
        });
    };
    // Some cases are the same place written differently: the western edges 234.95 and -485.05 are
    // both -125.05 after a full turn. The raster across 180 has its first column centres at 179.8,
    // 179.9, 180.0 and 180.1.
    return {
        {"north-up GeoTIFF", RasterFile{}},
        {"point-registered", With([](RasterFile& r) { r.pointRegistered = true; })},
        {"area-registered ETRS89", With([](RasterFile& r) {
             // The edge lies on the round number here, so the cell centres fall between: the first
             // is at 4.05 east, 50.35 north.
             r.transform = {4.0, 0.1, 0, 50.4, 0, -0.1};
             r.crs = "EPSG:4258";
         })},
        {"south-up", With([](RasterFile& r) { r.transform = {3.95, 0.1, 0, 49.95, 0, 0.1}; })},
        {"GTX", With([](RasterFile& r) { r.driver = "GTX"; }), "model.gtx"},
        {"no-data and NaN", With([](RasterFile& r) {
             r.noData = -9999;
             // The inner `r` is the row and hides the raster of the same name. Two kinds of gap
             // are mixed: node (1, 1) holds the declared no-data number, while node (3, 2) is NaN,
             // which no declaration announces.
             r.value = [](int c, int r) {
                 if (c == 1 && r == 1) return -9999.0;
                 if (c == 3 && r == 2) return std::nan("");
                 return 40.0 + 0.37 * c - r;
             };
         })},
        {"scale, offset and no-data of an Int16 band", With([](RasterFile& r) {
             // The no-data number is compared with the stored value, before scale and offset.
             // Column 2 of row 1 stores 2000 - 7 = 1993, which stands for 40 + 1.993 = 41.993.
             r.dataType = "Int16", r.scale = 0.001, r.offset = 40, r.noData = -32768;
             r.value = [](int c, int r) { return c == 4 && r == 0 ? -32768 : 1000.0 * c - 7 * r; };
         })},
        {"projected in metres", With([](RasterFile& r) {
             r.crs = "EPSG:2056";
             // Cells of 1000 metres, so the first node is at 2600500, 1203500, far outside any
             // range of degrees.
             r.transform = {2600000, 1000, 0, 1204000, 0, -1000};
             r.value = [](int c, int r) { return 49 + 0.011 * c + 0.007 * r; };
         })},
        {"without CRS, in degrees", With([](RasterFile& r) { r.crs.clear(); })},
        {"global, area-registered 0 to 360", global(0, 12)},
        {"global, nodes 0 to 330", global(-15, 12)},
        {"global, nodes 0 to 360", global(-15, 13)},
        {"global, nodes -180 to 150", global(-195, 12)},
        {"wholly east of 180",
         With([](RasterFile& r) { r.transform = {234.95, 0.1, 0, 50.35, 0, -0.1}; })},
        {"centimetres", With([](RasterFile& r) {
             r.value = [](int c, int r) { return -60 + 30.0 * c + 0.25 * r; };
         })},
        {"band 2", With([](RasterFile& r) { r.bands = 2, r.bandStep = 3.5; }), "model.tif", 2},
        {"wholly west of -180",
         With([](RasterFile& r) { r.transform = {-485.05, 0.1, 0, 50.35, 0, -0.1}; })},
        {"across 180", With([](RasterFile& r) { r.transform = {179.75, 0.1, 0, 50.35, 0, -0.1}; })},
        {"in US survey feet", With([](RasterFile& r) { r.unit = "US survey foot"; })},
        {"in feet", With([](RasterFile& r) { r.unit = "ft"; })},
        {"in degrees, refused", With([](RasterFile& r) { r.unit = "degree"; })},
        {"a per-dataset mask", With([](RasterFile& r) {
             r.dataType = "UInt16", r.scale = 0.01;
             // The masked nodes hold ordinary numbers, 4001 and 4079, that is 40.01 and 40.79 once
             // scaled. No no-data value is set, so only the mask shows that they are gaps.
             r.value = [](int c, int r) { return 4000.0 + c + 25 * r; };
             r.valid = [](int c, int r) { return !(c == 1 && r == 0) && !(c == 4 && r == 3); };
         })},
        {"an alpha band", With([](RasterFile& r) {
             // Same values and same gaps as the mask case, but the validity is carried by an alpha
             // band.
             r.alpha = true, r.dataType = "UInt16", r.scale = 0.01;
             r.value = [](int c, int r) { return 4000.0 + c + 25 * r; };
             r.valid = [](int c, int r) { return !(c == 1 && r == 0) && !(c == 4 && r == 3); };
         })},
        {"a mask and a stated range that counts the masked nodes", With([](RasterFile& r) {
             // Masks the whole first column while the stated range still describes all the nodes,
             // so it need not be the range of those that count.
             r.valid = [](int c, int) { return c != 0; };
             r.statedRange = std::pair{40.0, 44.75};
         })},
        {"stated range, exact", stated(40, 44.75, false)},
        {"stated range, too narrow", stated(41, 43, false)},
        {"stated range, too wide", stated(-100, 300, false)},
        {"stated range, too wide to store", stated(-1000, 1000, false)},
        {"stated range, approximate", stated(41, 42, true)},
        {"no value at all", With([](RasterFile& r) {
             r.noData = -9999;
             // Every node is a gap, so there is no minimum or maximum to be found.
             r.value = [](int, int) { return -9999.0; };
         })},
        {"values too far apart",
         With([](RasterFile& r) { r.value = [](int c, int) { return c == 0 ? -400.0 : 400.0; }; })},
        {"rotated", With([](RasterFile& r) { r.transform = {3.95, 0.1, 0.01, 50.35, 0, -0.1}; })},
        {"no band 3", RasterFile{}, "model.tif", 3},
    };
}

// The point table's import, then the rows', into the same folder: the first
// one's files are moved aside.
struct BothWays {
    // Declared before the imports and shared by both, so it outlives them, and a path named in a
    // message reads the same in either run.
    TempFolder folder;
    // Optional because each import can be built only in the constructor's body, once its writer
    // exists and, for the second, once the first one's files are out of the way.
    std::optional<Import> byTable, byRows;
    int tableWrites = 0;

    BothWays(const std::string& input, int band) {
        FourCallsOnly fourCalls;
        byTable.emplace(folder, input, band, fourCalls);
        tableWrites = fourCalls.tableWrites;
        for (const char* name : {"model.UDM", "Undix.INI"}) {
            // Without the move the second import would meet an existing model of the same name and
            // overwrite the very file it is to be compared with. A refused import may leave no
            // file, hence the check.
            if (folder.Exists(name)) fs::rename(folder.File(name), folder.File(name) + ".table");
        }
        CardelleBinding library;
        byRows.emplace(folder, input, band, library);
    }

    // Also passes when both imports are refused alike. A test that expects a model must therefore
    // check for Done as well.
    void ExpectTheSame() const {
        EXPECT_EQ(byRows->outcome, byTable->outcome) << byRows->Messages() << byTable->Messages();
        EXPECT_EQ(byRows->Messages(), byTable->Messages());
        for (const char* name : {"model.UDM", "Undix.INI"}) {
            EXPECT_EQ(folder.Read(name), folder.Read(std::string(name) + ".table")) << name;
        }
        EXPECT_EQ(byRows->ui.results, byTable->ui.results);
        // An upper bound below 1 shows that the rows route left the shared point array unfilled,
        // so the model did not come by way of the table after all.
        EXPECT_LT(byRows->state.dPoints.UpperBound(), 1) << "no point table";
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
    }
};

TEST(RasterStreaming, RowsWriteTheModelThePointTableWrites) {
    int written = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder input;
        testing_support::WriteRaster(input.File(c.file), c.raster);
        BothWays both(input.File(c.file), c.band);
        both.ExpectTheSame();
        if (both.byRows->outcome == PipelineOutcome::Done) ++written;
    }
    // Guards against a run in which everything is refused, which would compare as equal
    // throughout. Of the 33 cases, at most six may end without a model.
    EXPECT_GE(written, 27) << "most cases are models, not refusals";
}

TEST(RasterStreaming, ABottomUpGeoTiffGivesTheSameModel) {
    TempFolder input;
    testing_support::WriteRaster(input.File("model.tif"), RasterFile{});
    testing_support::NegateScaleY(input.File("model.tif"));
    BothWays both(input.File("model.tif"), 1);
    // Two equal refusals would satisfy the comparison, so success is required first.
    ASSERT_EQ(both.byRows->outcome, PipelineOutcome::Done) << both.byRows->Messages();
    both.ExpectTheSame();
}

// A file of two grids is refused the same way; the second one, named, gives
// the same model.
TEST(RasterStreaming, AFileOfSeveralGridsGivesTheSameRefusalAndModel) {
    TempFolder input;
    RasterFile first, second;
    // Values from 20 upwards set this grid apart from the first, which keeps the default ones.
    second.value = [](int c, int r) { return 20 + c + 0.5 * r; };
    testing_support::WriteRaster(input.File("model.tif"), first);
    testing_support::AppendGrid(input.File("model.tif"), second);
    BothWays refused(input.File("model.tif"), 1);
    EXPECT_EQ(refused.byRows->outcome, PipelineOutcome::Stopped);
    refused.ExpectTheSame();
    // GDAL's notation for one directory of a TIFF, counted from 1. The input is then not a plain
    // path, and both routes have to cope with that.
    BothWays named("GTIFF_DIR:2:" + input.File("model.tif"), 1);
    ASSERT_EQ(named.byRows->outcome, PipelineOutcome::Done) << named.byRows->Messages();
    named.ExpectTheSame();
}

TEST(RasterStreaming, TheFixtureFileGivesTheSameModel) {
    BothWays both(std::string(FIXTURES) + "/raster/model.tif", 1);
    ASSERT_EQ(both.byRows->outcome, PipelineOutcome::Done) << both.byRows->Messages();
    both.ExpectTheSame();
}

// The real geoid grids of PROJ's data, where the machine has them.
TEST(RasterStreaming, RealGridsGiveTheSameModel) {
    const fs::path realdata = fs::path(REALDATA) / "proj";
    if (!fs::is_directory(realdata)) GTEST_SKIP() << "no real grids";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(realdata)) {
        // Only the folder itself is searched, not its subfolders, and other files in it are passed
        // over.
        if (entry.path().extension() != ".tif") continue;
        SCOPED_TRACE(entry.path().filename().string());
        BothWays both(entry.path().string(), 1);
        // EXPECT rather than ASSERT, so one failing grid does not keep the remaining ones from
        // being compared.
        EXPECT_EQ(both.byRows->outcome, PipelineOutcome::Done) << both.byRows->Messages();
        both.ExpectTheSame();
        ++compared;
    }
    // A missing folder skips the test, but a folder without a single .tif fails it.
    EXPECT_GT(compared, 0);
}

// The limits are cell edges: 0.4 degrees of latitude in steps of 0.2 make two rows with centres at
// 0.1 and -0.1, and 0.6 of longitude make three columns at 10.1, 10.3 and 10.5. The gap is the
// node at 0.1, 10.5.
TEST(RasterStreaming, AHandMadeIsgFileGivesTheSameModel) {
    TempFolder input;
    // Two rows across the equator, one node without value.
    input.Write("model.isg",
                "begin_of_head ==========\nmodel name = EQUATOR\n"
                "lat min = -0.2\nlat max = 0.2\nlon min = 10.0\nlon max = 10.6\n"
                "delta lat = 0.2\ndelta lon = 0.2\nnrows = 2\nncols = 3\n"
                "nodata = -9999.0\nISG format = 1.0\nend_of_head ==========\n"
                "12.5 12.25 -9999.0\n-3.75 -4.0 -4.5\n");
    BothWays both(input.File("model.isg"), 1);
    ASSERT_EQ(both.byRows->outcome, PipelineOutcome::Done) << both.byRows->Messages();
    // Confirms that the first import wrote through the point table exactly once, so two different
    // routes are being compared.
    EXPECT_EQ(both.tableWrites, 1);
    both.ExpectTheSame();
}

// A range the file states rightly spares the reading pass: the bar runs
// once, over the rows written; without one, or with a wrong one, a reading
// pass comes first.
TEST(RasterStreaming, AnExactStatedRangeSparesTheReadingPass) {
    const struct {
        const char* name;
        std::optional<std::pair<double, double>> stated;
        // Only the difference between 2 and 3 stands for the reading pass; whatever else fills the
        // bar is counted in every case.
        long fullBars;  // "100 %" captions
    } cases[] = {{"none", std::nullopt, 3},
                 {"exact", std::pair{40.0, 44.75}, 2},
                 {"too narrow", std::pair{41.0, 43.0}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder input, folder;
        RasterFile raster;
        raster.statedRange = c.stated;
        testing_support::WriteRaster(input.File("model.tif"), raster);
        CardelleBinding library;
        Import import(folder, input.File("model.tif"), 1, library);
        ASSERT_EQ(import.outcome, PipelineOutcome::Done) << import.Messages();
        const std::vector<std::string>& captions = import.ui.progressCaptions;
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "100 %"), c.fullBars);
    }
}

// The progress of the rows' writing, and a stop at any row of it: nothing
// under the model's name but the older model, no temporary file, the
// configuration as it was, and back to the main window.
TEST(RasterStreaming, AStopWhileTheRowsAreWrittenLeavesNothing) {
    RasterFile raster;
    raster.height = 6;
    for (int stopAt : {1, 3, 6}) {
        SCOPED_TRACE(stopAt);
        TempFolder input, folder;
        testing_support::WriteRaster(input.File("model.tif"), raster);
        folder.Write("model.UDM", "an older model");
        folder.Write("Undix.INI", "[File]=older.UDM\r\n");
        // The window steps are written out here because `Import` would run the pipeline before the
        // hook below could be set.
        MainWindowRecord window;
        SharedState state;
        WindowSettings settings;
        RecordingUi ui;
        ui.answer = MessageAnswer::Yes;  // overwrite the older model
        LoadMainWindow(window, state);
        ChooseModelSource(window, RasterGridPosition());
        window.sChosenFile = input.File("model.tif");
        ASSERT_EQ(ReadButton(window, state, settings, ui), Focus{});
        // The rows written: the progress shown since the writing began.
        std::optional<std::size_t> writingFrom;
        int rowsWritten = 0;
        // Runs whenever the pipeline lets pending events through, and does nothing until the
        // writing phase is announced. It refers to local variables, so it must not be called after
        // this loop pass ends.
        ui.onPendingEvents = [&] {
            if (ui.statusCaptions.empty() ||
                ui.statusCaptions.back() != "Status: Sorting and Writing File") {
                return;
            }
            // Taken at the first call of the phase, which must come before the first row's
            // caption; otherwise every count would be one short and the final percentage would not
            // match.
            if (!writingFrom) writingFrom = ui.progressCaptions.size();
            // The model's, Undix.INI's ready beside the older one, and the
            // older model's second name.
            EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 3) << "written beside";
            rowsWritten = static_cast<int>(ui.progressCaptions.size() - *writingFrom);
            // Stopping at 6 is the edge case: all rows are written by then, yet the older model
            // must still survive.
            if (rowsWritten == stopAt) ui.stopRequested = true;
        };
        testing_support::WorkingFolder here(folder.Path());
        CardelleBinding library;
        EXPECT_EQ(RunPipeline(state, settings, ui, library, folder.File("model.UDM")),
                  PipelineOutcome::Stopped);
        // Also fails if the hook never saw the writing phase, since the count would still be 0.
        EXPECT_EQ(rowsWritten, stopAt);
        EXPECT_EQ(folder.Read("model.UDM"), "an older model");
        EXPECT_EQ(folder.Read("Undix.INI"), "[File]=older.UDM\r\n");
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
        EXPECT_TRUE(ui.results.empty());
        ASSERT_GE(ui.pages.size(), 2u);
        EXPECT_EQ(ui.pages.back(), "show Form_Geoid_model_file");
        // The bar moved with the rows: 16, 33, 50 ... percent.
        ASSERT_GE(ui.progressCaptions.size(), static_cast<std::size_t>(stopAt));
        // Integer division cuts the fraction off: row 1 of 6 gives 16, row 3 gives 50 and row 6
        // gives 100. It also shows that no further row was reported after the stop.
        EXPECT_EQ(ui.progressCaptions.back(), std::to_string(stopAt * 100 / 6) + " %");
    }
}

}  // namespace
}  // namespace brivane
