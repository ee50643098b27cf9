#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "cardelle.h"
#include "loaded_values.hpp"
#include "model_file.hpp"
#include "report_codes.hpp"
#include "sanitizer_build.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// What the import program hands to the four calls for a grid of rows x
// columns points.
struct Model {
    int16_t coordinateType = 2, unitsCode = 1, flags = 2;
    int32_t rows = 2, columns = 3;
    double x1 = 500, y1 = 1000, spacingX = 10, spacingY = 20, offset = 40;
    double xnShift = 0;  // added to the last point's X as the maximum is passed
    double semiMajorAxis = 6378388.0, flattening = 1 / 297.0;
    std::vector<double> separations = {40.001, 39.5, 41.25, 32767, 42.0, 38.123};

    int32_t N() const { return static_cast<int32_t>(separations.size()); }
    std::vector<double> Points() const {
        std::vector<double> points(4 * (separations.size() + 1), 0.0);
        for (std::size_t k = 1; k <= separations.size(); ++k) {
            points[4 * k] = x1 + static_cast<double>((k - 1) % columns) * spacingX;
            points[4 * k + 1] = y1 + static_cast<double>((k - 1) / columns) * spacingY;
            points[4 * k + 2] = separations[k - 1];
        }
        return points;
    }
    // The result of the first call that fails, as the import checks them.
    int32_t Write(const std::string& file) const {
        std::vector<double> points = Points();
        int32_t result = Describe(file);
        if (result == CARDELLE_OK) {
            result = WritePtsFileUDM(file.c_str(), points.data(), N(), offset);
        }
        return result;
    }
    // As Write, with the values handed over row by row; the source stops at
    // row `stopAt`.
    int32_t WriteRows(const std::string& file, int32_t stopAt = -1) const {
        int32_t result = Describe(file);
        if (result != CARDELLE_OK) return result;
        RowSupply supply{this, stopAt, 0};
        return WriteRowsFileUDM(file.c_str(), offset, &RowSupply::Fill, &supply);
    }

    struct RowSupply {
        const Model* model;
        int32_t stopAt, asked;
        static int32_t CARDELLE_CALL Fill(void* context, int32_t row, double* separations,
                                          int32_t columns) {
            auto& supply = *static_cast<RowSupply*>(context);
            EXPECT_EQ(row, supply.asked++) << "rows in order, each once";
            EXPECT_EQ(columns, supply.model->columns);
            if (row == supply.stopAt) return 1;
            for (int32_t m = 0; m < columns; ++m) {
                separations[m] = supply.model->separations[row * columns + m];
            }
            return 0;
        }
    };

    // The three describing calls.
    int32_t Describe(const std::string& file) const {
        std::vector<double> points = Points();
        int32_t n = N();
        int32_t result = WriteHeaderFileUDM(file.c_str());
        if (result == CARDELLE_OK) result = WriteBodyFileUDM(file.c_str(), flags, n);
        if (result == CARDELLE_OK) {
            result = WriteCoordTypeFileUDM(file.c_str(), coordinateType, unitsCode, x1, y1,
                                           points[4 * n] + xnShift, points[4 * n + 1], spacingX,
                                           spacingY, offset, rows, n, "International 1924",
                                           semiMajorAxis, flattening);
        }
        return result;
    }
};

undix::ModelGrid Load(const std::string& file, undix::ModelFileFields* fields = nullptr) {
    undix::ModelGrid grid;
    EXPECT_EQ(undix::LoadModel(file, grid, fields), undix::ModelRefusal::None);
    return grid;
}

std::vector<std::uint8_t> Bytes(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST(Cardelle, GridModelReadsBackAsWritten) {
    TempFolder folder;
    Model model;
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    undix::ModelGrid grid = Load(folder.File("M.UDM"));
    EXPECT_EQ(grid.kind, undix::CoordinateKind::Grid);
    EXPECT_EQ(grid.limite.rowMin, 1000);
    EXPECT_EQ(grid.limite.rowMax, 1020);
    EXPECT_EQ(grid.limite.columnMin, 500);
    EXPECT_EQ(grid.limite.columnMax, 520);
    EXPECT_EQ(grid.rowSpacing, 20);
    EXPECT_EQ(grid.columnSpacing, 10);
    EXPECT_EQ(grid.divisor, 1000);
    EXPECT_EQ(grid.basevalue, 40.0f);
    EXPECT_EQ(grid.columns, 3u);
    EXPECT_EQ(grid.count, 6u);
    EXPECT_EQ(testing_support::ValuesOf(grid.values),
              (std::vector<std::int16_t>{1, -500, 1250, 32767, 2000, -1877}));
}

TEST(Cardelle, GeodeticModelCarriesFlagsEllipsoidAndChecksum) {
    TempFolder folder;
    Model model;
    model.coordinateType = 1;
    model.flags = 1 + 0x40 + 0x08;
    model.unitsCode = 2;
    model.x1 = 0.08, model.y1 = 0.9, model.spacingX = 0.001, model.spacingY = 0.0005;
    ASSERT_EQ(model.Write(folder.File("G.UDM")), CARDELLE_OK);

    undix::ModelFileFields fields;
    undix::ModelGrid grid = Load(folder.File("G.UDM"), &fields);
    EXPECT_EQ(grid.kind, undix::CoordinateKind::Geodetic);
    EXPECT_DOUBLE_EQ(grid.limite.rowMax, 0.9005);
    EXPECT_DOUBLE_EQ(grid.limite.columnMax, 0.082);
    EXPECT_EQ(grid.divisor, 100);
    EXPECT_EQ(testing_support::ValuesOf(grid.values),
              (std::vector<std::int16_t>{0, -50, 125, 32767, 200, -188}));

    EXPECT_EQ(fields.flags, 0x49);
    ASSERT_TRUE(fields.ellipsoid.has_value());
    EXPECT_EQ(fields.ellipsoid->name, "International 1924");
    std::vector<std::uint8_t> bytes = Bytes(folder.File("G.UDM"));
    std::size_t body = fields.bodyOffset;
    unsigned sum = std::accumulate(bytes.begin() + body + 2, bytes.end() - 2, 0u);
    unsigned checksum = bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8;
    EXPECT_EQ(checksum, (0xFFFF - sum) & 0xFFFF);
}

TEST(Cardelle, StoredValuesGiveBackTheSeparationsThroughTheFloatBaseValue) {
    TempFolder folder;
    Model model;
    model.offset = 45.123456789;  // not exact as a float
    model.separations = {45.1, 50.3216, 20.0004, 77.8759, 45.123456789, 12.5};
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    undix::ModelGrid grid = Load(folder.File("M.UDM"));
    for (std::size_t i = 0; i < model.separations.size(); ++i) {
        double back = grid.values[i] / 1000.0 + static_cast<double>(grid.basevalue);
        EXPECT_NEAR(back, model.separations[i], 0.0005 + 1e-12) << i;
    }
}

// Halves round away from zero, and so do the values just beside them.
TEST(Cardelle, StoredValuesRoundHalvesAwayFromZero) {
    TempFolder folder;
    Model model;
    model.unitsCode = 2;  // centimetres: 40.125 is 12.5 cm above the base value 40
    model.separations = {40.125, 39.875, 40.375, 39.625, 40.004999, 40 + 327.66};
    ASSERT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK);
    undix::ModelGrid grid = Load(folder.File("M.UDM"));
    const std::vector<int> expected = {13, -13, 38, -38, 0, 32766};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(grid.values[i], expected[i]) << i;
}

TEST(Cardelle, AValueThatDoesNotFitLeavesTheTargetAsItWas) {
    for (double separation : {40 + 32.767, 40 - 32.768, 40 + 1e9, std::nan("")}) {
        TempFolder folder;
        folder.Write("M.UDM", "the earlier model");
        Model model;
        model.separations[2] = separation;
        EXPECT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_VALUE_TOO_LARGE) << separation;
        EXPECT_EQ(folder.Read("M.UDM"), "the earlier model");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1)
            << "no temporary file is left";
    }
    TempFolder folder;
    Model model;
    model.separations = {40 + 32.766, 40 - 32.767, 40, 40, 40, 40};
    EXPECT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_OK) << "the limits themselves fit";
}

// Rows handed over one at a time make the file the point table makes.
TEST(CardelleRows, GiveTheFileThePointTableGives) {
    Model geodetic;
    geodetic.coordinateType = 1, geodetic.flags = 0x4B, geodetic.unitsCode = 2;
    geodetic.x1 = 0.05, geodetic.y1 = 0.8, geodetic.spacingX = 0.001, geodetic.spacingY = 0.002;
    Model oneRow;
    oneRow.rows = 1, oneRow.columns = 6;
    Model noValues;
    noValues.separations = {32767, 32767, 32767, 32767, 32767, 32767};
    const struct {
        const char* name;
        Model model;
    } cases[] = {{"grid, millimetres, a node without value", Model()},
                 {"geodetic, centimetres, flags", geodetic},
                 {"one row", oneRow},
                 {"no node with a value", noValues}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(c.model.Write(folder.File("table.UDM")), CARDELLE_OK);
        ASSERT_EQ(c.model.WriteRows(folder.File("rows.UDM")), CARDELLE_OK);
        EXPECT_EQ(Bytes(folder.File("rows.UDM")), Bytes(folder.File("table.UDM")));
    }
}

// A source that stops, or a value that does not fit, leaves the older file
// and no temporary one.
TEST(CardelleRows, StoppedOrRefusedTheyLeaveTheOlderFile) {
    Model tooLarge;
    tooLarge.separations[4] = 40 + 32.767;
    const struct {
        const char* name;
        Model model;
        int32_t stopAt;
        int32_t code;
    } cases[] = {{"stopped at the first row", Model(), 0, CARDELLE_STOPPED},
                 {"stopped at the last row", Model(), 1, CARDELLE_STOPPED},
                 {"a value too large in the last row", tooLarge, -1, CARDELLE_VALUE_TOO_LARGE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("M.UDM", "the earlier model");
        EXPECT_EQ(c.model.WriteRows(folder.File("M.UDM"), c.stopAt), c.code);
        EXPECT_EQ(folder.Read("M.UDM"), "the earlier model");
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
        EXPECT_EQ(c.model.WriteRows(folder.File("N.UDM"), c.stopAt), c.code);
        EXPECT_FALSE(folder.Exists("N.UDM"));
    }
}

// A row long enough for the writer's vector loop, with the values at the
// edges of the stored range in its body and in its tail: each path gives the
// same file, or refuses the same value.
TEST(CardelleRows, EdgeValuesMeetTheSameRuleAsInThePointTable) {
    const double halves[] = {40.0125,    39.9875,     40.0375,     39.9625,
                             40.0004999, 40 + 32.766, 40 - 32.767, 32767};
    const double misfits[] = {40 + 32.767,  40 - 32.768, 40 + 1e9,  -1e300,
                              std::nan(""), INFINITY,    -INFINITY, 32767.0001};
    for (std::size_t position : {0u, 5u, 21u, 38u}) {  // body and tail of a 39-column row
        SCOPED_TRACE("position " + std::to_string(position));
        Model model;
        model.rows = 1, model.columns = 39;
        model.separations.assign(39, 40.5);
        for (std::size_t k = 0; k < std::size(halves); ++k) {
            model.separations[(position + k) % 39] = halves[k];
        }
        TempFolder folder;
        ASSERT_EQ(model.Write(folder.File("table.UDM")), CARDELLE_OK);
        ASSERT_EQ(model.WriteRows(folder.File("rows.UDM")), CARDELLE_OK);
        EXPECT_EQ(Bytes(folder.File("rows.UDM")), Bytes(folder.File("table.UDM")));
        for (double misfit : misfits) {
            Model refused = model;
            refused.separations[position] = misfit;
            EXPECT_EQ(refused.Write(folder.File("M.UDM")), CARDELLE_VALUE_TOO_LARGE) << misfit;
            EXPECT_EQ(refused.WriteRows(folder.File("M.UDM")), CARDELLE_VALUE_TOO_LARGE) << misfit;
        }
    }
}

TEST(CardelleRows, FollowTheDescriptionAndUseItUp) {
    TempFolder folder;
    const std::string file = folder.File("M.UDM");
    Model::RowSupply supply{nullptr, -1, 0};
    EXPECT_EQ(WriteRowsFileUDM(file.c_str(), 40, &Model::RowSupply::Fill, &supply),
              CARDELLE_OUT_OF_ORDER);
    EXPECT_EQ(WriteRowsFileUDM(nullptr, 40, &Model::RowSupply::Fill, &supply),
              CARDELLE_BAD_ARGUMENT);
    Model model;
    ASSERT_EQ(model.WriteRows(file), CARDELLE_OK);
    EXPECT_EQ(Load(file).count, 6u);
    supply.model = &model;
    EXPECT_EQ(WriteRowsFileUDM(file.c_str(), 40, &Model::RowSupply::Fill, &supply),
              CARDELLE_OUT_OF_ORDER)
        << "a written model needs its description again";
    EXPECT_EQ(supply.asked, 0);
    // A missing source refuses the described model, which is then used up.
    ASSERT_EQ(WriteHeaderFileUDM(file.c_str()), CARDELLE_OK);
    ASSERT_EQ(WriteBodyFileUDM(file.c_str(), 2, 6), CARDELLE_OK);
    ASSERT_EQ(
        WriteCoordTypeFileUDM(file.c_str(), 2, 1, 500, 1000, 520, 1020, 10, 20, 40, 2, 6, "", 0, 0),
        CARDELLE_OK);
    EXPECT_EQ(WriteRowsFileUDM(file.c_str(), 40, nullptr, nullptr), CARDELLE_BAD_ARGUMENT);
    EXPECT_EQ(Load(file).count, 6u) << "the older model stays";
}

TEST(Cardelle, ReplacesAnExistingFileAndFailsWhereNoFileCanBeWritten) {
    TempFolder folder;
    folder.Write("M.UDM", "");  // as left by the output file choice
    EXPECT_EQ(Model().Write(folder.File("M.UDM")), CARDELLE_OK);
    EXPECT_EQ(Load(folder.File("M.UDM")).count, 6u);
    EXPECT_EQ(Model().Write(folder.File("missing/M.UDM")), CARDELLE_FILE_FAILED);
}

// The longest names the file system takes are written: the temporary name
// does not grow with the target's.
TEST(Cardelle, WritesUnderTheLongestNameTheFileSystemTakes) {
    TempFolder folder;
#ifdef _WIN32
    // Narrow paths end at 259 characters here: the longest name that still fits.
    const std::size_t longest = 259 - folder.Path().string().size() - 1;
#else
    const std::size_t longest = 255;  // bytes in one name
#endif
    for (std::size_t length : {longest - 11, longest - 5, longest}) {
        std::string name = std::string(length - 4, 'M') + ".UDM";
        EXPECT_EQ(Model().Write(folder.File(name)), CARDELLE_OK) << length;
        EXPECT_EQ(Load(folder.File(name)).count, 6u) << length;
    }
}

TEST(Cardelle, RefusesCallsOutOfOrder) {
    TempFolder folder;
    std::string file = folder.File("M.UDM");
    std::vector<double> points = Model().Points();
    EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), 6, 40), CARDELLE_OUT_OF_ORDER);
    EXPECT_EQ(WriteBodyFileUDM(file.c_str(), 2, 6), CARDELLE_OUT_OF_ORDER);
    EXPECT_EQ(WriteHeaderFileUDM(file.c_str()), CARDELLE_OK);
    EXPECT_EQ(WriteCoordTypeFileUDM(file.c_str(), 2, 1, 0, 0, 1, 1, 1, 1, 0, 2, 6, "", 0, 0),
              CARDELLE_OUT_OF_ORDER);
    EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), 6, 40), CARDELLE_OUT_OF_ORDER);
    EXPECT_FALSE(folder.Exists("M.UDM"));
}

TEST(Cardelle, RefusesDescriptionsItCannotWrite) {
    struct Case {
        const char* what;
        void (*change)(Model&);
    };
    const Case cases[] = {
        {"no rows", [](Model& m) { m.rows = 0; }},
        {"more rows than points", [](Model& m) { m.rows = 7; }},
        {"7 points on 2 rows", [](Model& m) { m.separations.push_back(40); }},
        {"5 points on 2 rows", [](Model& m) { m.separations.pop_back(); }},
        {"a last point a spacing beyond the columns", [](Model& m) { m.xnShift = 10; }},
        {"a last point a spacing short of the columns", [](Model& m) { m.xnShift = -10; }},
        {"coordinate type 3", [](Model& m) { m.coordinateType = 3; }},
        {"units code 3", [](Model& m) { m.unitsCode = 3; }},
        {"offset beyond a float", [](Model& m) { m.offset = 1e300; }},
        // Numbers the calculator refuses: they would give a file it cannot read.
        {"spacing 0", [](Model& m) { m.spacingX = 0; }},
        {"negative spacing", [](Model& m) { m.spacingY = -20; }},
        {"spacing not a number", [](Model& m) { m.spacingY = std::nan(""); }},
        {"infinite spacing", [](Model& m) { m.spacingX = INFINITY; }},
        {"more cells than an index counts", [](Model& m) { m.spacingX = 1e-6, m.xnShift = 1e4; }},
        {"minimum not a number", [](Model& m) { m.x1 = std::nan(""); }},
        {"infinite minimum", [](Model& m) { m.y1 = -INFINITY; }},
        {"maximum not a number", [](Model& m) { m.xnShift = std::nan(""); }},
        {"offset not a number", [](Model& m) { m.offset = std::nan(""); }},
        {"semi-major axis not a number",
         [](Model& m) { m.coordinateType = 1, m.semiMajorAxis = std::nan(""); }},
        {"infinite flattening", [](Model& m) { m.coordinateType = 1, m.flattening = INFINITY; }},
        // A geographical model is in radians: degrees given by mistake would
        // be wrapped by turns of 6.28 degrees.
        {"a geographical model in degrees",
         [](Model& m) {
             m.coordinateType = 1, m.x1 = 4, m.y1 = 52, m.spacingX = 0.1, m.spacingY = 0.05;
         }},
        {"a latitude beyond the pole",
         [](Model& m) { m.coordinateType = 1, m.x1 = 0.1, m.y1 = 1.56, m.spacingY = 0.02; }},
        {"a longitude beyond one and a half turns",
         [](Model& m) { m.coordinateType = 1, m.x1 = -9.43, m.y1 = 0.9, m.spacingX = 0.001; }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Model model;
        c.change(model);
        EXPECT_EQ(model.Write(folder.File("M.UDM")), CARDELLE_BAD_ARGUMENT) << c.what;
        EXPECT_FALSE(folder.Exists("M.UDM")) << c.what;
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0) << c.what;
    }
    EXPECT_EQ(WriteHeaderFileUDM(nullptr), CARDELLE_BAD_ARGUMENT);
}

// A description is refused by the call that makes it, before any point, and
// another description of the same model may follow.
TEST(Cardelle, RefusesADescriptionAtItsOwnCall) {
    TempFolder folder;
    Model model;
    const std::string file = folder.File("M.UDM");
    std::vector<double> points = model.Points();
    ASSERT_EQ(WriteHeaderFileUDM(file.c_str()), CARDELLE_OK);
    ASSERT_EQ(WriteBodyFileUDM(file.c_str(), 2, 6), CARDELLE_OK);
    EXPECT_EQ(
        WriteCoordTypeFileUDM(file.c_str(), 2, 1, 500, 1000, 520, 1020, 10, 20, 40, 4, 6, "", 0, 0),
        CARDELLE_BAD_ARGUMENT)
        << "6 points on 4 rows";
    EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), 6, 40), CARDELLE_OUT_OF_ORDER);
    EXPECT_EQ(
        WriteCoordTypeFileUDM(file.c_str(), 2, 1, 500, 1000, 520, 1020, 10, 20, 40, 2, 6, "", 0, 0),
        CARDELLE_OK);
    EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), 6, 40), CARDELLE_OK);
    EXPECT_EQ(Load(file).count, 6u);
}

// Radians reach the poles (90 degrees as the import's older pi gives them,
// a hair beyond the true pi / 2) and three half turns either way of 0.
TEST(Cardelle, TakesGeographicalLimitsUpToThePolesAndThreeHalfTurns) {
    const double pole = 3.141592654 / 2, halfTurns = 3 * 3.14159265358979323846;
    const struct {
        double x1, y1;
    } corners[] = {{halfTurns - 0.002, pole - 0.001}, {-halfTurns, -pole}};
    for (auto [x1, y1] : corners) {
        TempFolder folder;
        Model model;
        model.coordinateType = 1;
        model.x1 = x1, model.y1 = y1, model.spacingX = 0.001, model.spacingY = 0.001;
        EXPECT_EQ(model.Write(folder.File("G.UDM")), CARDELLE_OK) << x1 << ", " << y1;
    }
}

// Every point of the table at its own node of the grid the description
// defines (point k, from 0, at row k / columns, column k mod columns), to
// the import's line tolerance: counts that agree say nothing of places. A
// refused table leaves nothing written and the description in place, so
// that the corrected table is taken.
TEST(Cardelle, RefusesATableWhosePointsAreNotEachAtTheirNode) {
    auto copyPoint = [](std::vector<double>& p, int to, int from) {
        p[4 * to] = p[4 * from], p[4 * to + 1] = p[4 * from + 1];
    };
    const struct {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        int32_t result;
    } cases[] = {
        {"node 3 missing, node 2 given twice", [&](auto& p) { copyPoint(p, 3, 2); },
         CARDELLE_BAD_ARGUMENT},
        {"node 2 missing, node 3 given twice", [&](auto& p) { copyPoint(p, 2, 3); },
         CARDELLE_BAD_ARGUMENT},
        {"the rows in the other order",
         [&](auto& p) {
             for (int k = 1; k <= 3; ++k) std::swap(p[4 * k + 1], p[4 * (k + 3) + 1]);
         },
         CARDELLE_BAD_ARGUMENT},
        {"a point 2e-6 off its node", [](auto& p) { p[4 * 5] += 2e-6; }, CARDELLE_BAD_ARGUMENT},
        {"a point 2e-6 off its row", [](auto& p) { p[4 * 4 + 1] -= 2e-6; }, CARDELLE_BAD_ARGUMENT},
        {"the first point off the description's", [](auto& p) { p[4 * 1] += 10; },
         CARDELLE_BAD_ARGUMENT},
        {"a point 5e-7 off its node", [](auto& p) { p[4 * 6] -= 5e-7; }, CARDELLE_OK},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string file = folder.File("M.UDM");
        Model model;
        std::vector<double> points = model.Points();
        c.change(points);
        ASSERT_EQ(model.Describe(file), CARDELLE_OK) << c.what;
        EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), model.N(), model.offset), c.result)
            << c.what;
        if (c.result == CARDELLE_OK) continue;
        EXPECT_FALSE(folder.Exists("M.UDM")) << c.what;
        EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0) << c.what;
        points = model.Points();
        EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), model.N(), model.offset),
                  CARDELLE_OK)
            << c.what << ": the corrected table";
        EXPECT_EQ(testing_support::ValuesOf(Load(file).values),
                  (std::vector<std::int16_t>{1, -500, 1250, 32767, 2000, -1877}))
            << c.what;
    }
}

// The points call checks its own arguments before it takes the description:
// a refusal of them (code 1) keeps it, and the corrected call writes the
// model, as the import would retry it.
TEST(Cardelle, ARefusedPointsCallKeepsTheDescription) {
    const struct {
        const char* what;
        bool table;
        int32_t n;
        double offset;
    } refusals[] = {
        {"no table", false, 6, 40},
        {"a count other than the body's", true, 5, 40},
        {"an offset that is no number", true, 6, std::nan("")},
        {"an offset beyond a float", true, 6, 1e300},
    };
    for (const auto& r : refusals) {
        TempFolder folder;
        const std::string file = folder.File("M.UDM");
        Model model;
        std::vector<double> points = model.Points();
        ASSERT_EQ(model.Describe(file), CARDELLE_OK);
        EXPECT_EQ(WritePtsFileUDM(file.c_str(), r.table ? points.data() : nullptr, r.n, r.offset),
                  CARDELLE_BAD_ARGUMENT)
            << r.what;
        EXPECT_FALSE(folder.Exists("M.UDM")) << r.what;
        EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), model.N(), model.offset),
                  CARDELLE_OK)
            << r.what << ": the corrected call";
        EXPECT_EQ(WritePtsFileUDM(file.c_str(), points.data(), model.N(), model.offset),
                  CARDELLE_OUT_OF_ORDER)
            << r.what << ": a written model uses its description up";
    }
}

}  // namespace

#ifndef _WIN32
namespace {

// The process's address space in bytes, as the system counts it.
long long AddressSpace() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// Out of memory while composing the file: a return code, never an exception
// that ends the calling program, and nothing under the target's name.
TEST(Cardelle, OutOfMemoryIsAReturnCode) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than a limit allows";
    }
    TempFolder folder;
    const std::string file = folder.File("M.UDM");
    pid_t child = fork();
    if (child == 0) {
        Model model;
        model.rows = 1000;
        model.columns = 4000;
        model.separations.assign(4'000'000, 40.5);
        std::vector<double> points = model.Points();
        const int32_t n = model.N();
        WriteHeaderFileUDM(file.c_str());
        WriteBodyFileUDM(file.c_str(), model.flags, n);
        WriteCoordTypeFileUDM(file.c_str(), 2, 1, model.x1, model.y1, points[4 * n],
                              points[4 * n + 1], model.spacingX, model.spacingY, model.offset,
                              model.rows, n, "", 0, 0);
        // The 8 MB the file takes can no longer be had.
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpace() + (2 << 20));
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
        try {
            _exit(WritePtsFileUDM(file.c_str(), points.data(), n, model.offset));
        } catch (...) {
            _exit(101);  // an exception crossed the C call
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status))
        << "the call ended the program (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), CARDELLE_OUT_OF_MEMORY);
    EXPECT_FALSE(folder.Exists("M.UDM"));
    EXPECT_EQ(testing_support::TemporaryFilesIn(folder), 0);
}

// A write beyond the process's file-size limit (ulimit -f) while the
// program leaves SIGXFSZ as it comes: a return code from either writing
// call, the older model as it was and no temporary file; the program's own
// handling of the signal is back once the call returns.
TEST(Cardelle, AFileSizeLimitIsAReturnCode) {
    for (bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "the rows call" : "the points call");
        TempFolder folder;
        folder.Write("M.UDM", "the earlier model");
        const std::string file = folder.File("M.UDM");
        pid_t child = fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 100;  // the model takes more
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
            Model model;
            const int32_t result = rows ? model.WriteRows(file) : model.Write(file);
            struct sigaction now = {};
            sigaction(SIGXFSZ, nullptr, &now);
            _exit(now.sa_handler == SIG_DFL ? result : 101);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status))
            << "the call ended the program (signal " << WTERMSIG(status) << ")";
        EXPECT_EQ(WEXITSTATUS(status), CARDELLE_FILE_FAILED);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"M.UDM"});
        EXPECT_EQ(folder.Read("M.UDM"), "the earlier model");
    }
}

}  // namespace
#endif

namespace {

// Models of different names written from several threads at once each come
// out whole, as the header promises. Last in the file: the memory its threads
// leave to the allocator would otherwise serve the out-of-memory test above.
TEST(Cardelle, ThreadsWriteModelsOfDifferentNamesAtOnce) {
    TempFolder folder;
    constexpr int kThreads = 6, kModels = 15;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int m = 0; m < kModels; ++m) {
                Model model;
                model.offset = 40 + t;
                std::string name = "M" + std::to_string(t) + "_" + std::to_string(m) + ".UDM";
                if (model.Write(folder.File(name)) != CARDELLE_OK) ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    for (int t = 0; t < kThreads; ++t) {
        for (int m = 0; m < kModels; ++m) {
            std::string name = "M" + std::to_string(t) + "_" + std::to_string(m) + ".UDM";
            EXPECT_EQ(Load(folder.File(name)).basevalue, 40.0f + t) << name;
        }
    }
}

}  // namespace
