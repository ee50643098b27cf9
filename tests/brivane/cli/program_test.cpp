// Runs the built brivane-import as a user would, in a fresh working folder,
// then the built calculator on the model it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>

#include "calculator_run.hpp"
#include "numbers.hpp"
#include "run_program.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::CapturedRun;
using testing_support::TempFolder;

constexpr int kColumns = 5;
constexpr int kRows = 4;

// A surface that bilinear interpolation gives back exactly between nodes.
double Separation(double column, double row) {
    return 40 + 0.5 * column + 0.25 * row + 0.01 * column * row;
}

// Where the model's nodes lie, and how the import is told so.
struct Layout {
    const char* name;
    std::vector<std::string> options;
    double x0, y0, dx, dy;  // in the table's units
    double toModel;         // from the table's units to the model's
    bool latitudeFirst;     // the calculator's pair order
};

const Layout kLayouts[] = {
    {"decimal degrees",
     {"--angular-units", "Decimal degrees", "--spacing-x", "0.1", "--spacing-y", "0.05", "--role",
      "Longitude=2", "--role", "Latitude=3"},
     4.9,
     52.4,
     0.1,
     0.05,
     brivane::kPiTenDigits / 180,
     true},
    {"grid metres",
     {"--coordinates", "Grid", "--spacing-x", "250", "--spacing-y", "500", "--role",
      "Grid Easting=2", "--role", "Grid Northing=3"},
     155000,
     463000,
     250,
     500,
     1,
     false},
};

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The table's lines, code;x;y;separation, shuffled; node `missing` left
// out, or given at the place of node `givenAt` when that is a node.
std::string ShuffledTable(const Layout& layout, int missing = -1, int givenAt = -1) {
    std::vector<std::string> lines;
    for (int node = 0; node < kRows * kColumns; ++node) {
        int row = node / kColumns, column = node % kColumns;
        if (node == missing) {
            if (givenAt < 0) continue;
            row = givenAt / kColumns, column = givenAt % kColumns;
        }
        lines.push_back(
            "P" + std::to_string(node + 1) + ";" + Fixed(layout.x0 + column * layout.dx, 3) + ";" +
            Fixed(layout.y0 + row * layout.dy, 3) + ";" + Fixed(Separation(column, row), 3) + "\n");
    }
    std::shuffle(lines.begin(), lines.end(), std::mt19937(20240615));
    std::string table;
    for (const std::string& line : lines) table += line;
    return table;
}

// The calculator's pair for the point at (column, row) of the grid, which
// may lie between nodes; the coordinates pass through text as the table's do.
std::string Pair(const Layout& layout, double column, double row) {
    double x = std::stod(Fixed(layout.x0 + column * layout.dx, 6)) * layout.toModel;
    double y = std::stod(Fixed(layout.y0 + row * layout.dy, 6)) * layout.toModel;
    return testing_support::CalculatorLine(layout.latitudeFirst ? y : x,
                                           layout.latitudeFirst ? x : y);
}

std::vector<std::string> GenericArguments(const Layout& layout) {
    std::vector<std::string> arguments = {"--file", "model.txt", "--delimiter", "Semi-colon",
                                          "--role", "Code=1",    "--role",      "Separation=4"};
    arguments.insert(arguments.end(), layout.options.begin(), layout.options.end());
    return arguments;
}

CapturedRun Import(const TempFolder& folder, const std::vector<std::string>& arguments) {
    return testing_support::RunProgramWithArguments(folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
                                                    arguments);
}

void ExpectCalculatorGivesTheSurface(const TempFolder& folder, const Layout& layout) {
    std::string input;
    for (int node = 0; node < kRows * kColumns; ++node) {
        input += Pair(layout, node % kColumns, node / kColumns);
    }
    const double between[] = {1.3, 2.6};
    input += Pair(layout, between[0], between[1]);
    std::vector<double> separations = testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
    ASSERT_EQ(separations.size(), static_cast<std::size_t>(kRows * kColumns + 1));
    for (int node = 0; node < kRows * kColumns; ++node) {
        EXPECT_NEAR(separations[node], Separation(node % kColumns, node / kColumns), 0.0005)
            << "node " << node;
    }
    EXPECT_NEAR(separations.back(), Separation(between[0], between[1]), 0.001);
}

TEST(ImportProgram, ImportsAShuffledTableThatTheCalculatorThenUses) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempFolder folder;
        folder.Write("model.txt", ShuffledTable(layout));
        CapturedRun run = Import(folder, GenericArguments(layout));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out,
                  "Output file: model.UDM\nNumber of points: " + std::to_string(kRows * kColumns) +
                      "\nGrid rows: " + std::to_string(kRows) +
                      "\nGrid columns: " + std::to_string(kColumns) + "\nUnits: mm\nModel file: " +
                      folder.File("model.UDM") + "\nUndix.INI: " + folder.File("Undix.INI") +
                      "\n");
        EXPECT_NE(run.err.find("\rReading 100 %"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Status: Sorting and Writing File\n"), std::string::npos);
        EXPECT_EQ(run.err.find("brivane-import:"), std::string::npos) << run.err;
        EXPECT_TRUE(folder.Exists("model.UDM"));
        std::string config = folder.Read("Undix.INI").value_or("");
        EXPECT_NE(config.find("[File]=model.UDM\r\n"), std::string::npos) << config;
        EXPECT_NE(config.find("[Interpolation]=1\r\n"), std::string::npos) << config;
        ExpectCalculatorGivesTheSurface(folder, layout);
    }
}

// A degree table with an excluded node (row 1, column 2): the nodes on its
// row and column keep their own values with every method, whatever value of
// pi turned the degrees of the table, of the spacings and of the points into
// radians; the excluded node has none.
TEST(ImportProgram, NodesBesideAnExcludedNodeKeepTheirValues) {
    const Layout& layout = kLayouts[0];
    TempFolder folder;
    std::string table = ShuffledTable(layout);
    table.replace(table.find("P8;"), 3, "X;");
    folder.Write("model.txt", table);
    std::vector<std::string> arguments = GenericArguments(layout);
    arguments.insert(arguments.end(), {"--exclude-code", "X"});
    CapturedRun run = Import(folder, arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::pair<int, int> nodes[] = {{2, 0}, {2, 2}, {1, 1}, {3, 1}, {2, 3}};  // column, row
    std::string input;
    for (auto [column, row] : nodes) input += Pair(layout, column, row);
    input += Pair(layout, 2, 1);
    for (const char* method : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(method);
        folder.Write("Undix.INI",
                     std::string("[File]=model.UDM\r\n[Interpolation]=") + method + "\r\n");
        std::vector<double> values = testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
        ASSERT_EQ(values.size(), std::size(nodes) + 1);
        for (std::size_t i = 0; i < std::size(nodes); ++i) {
            EXPECT_NEAR(values[i], Separation(nodes[i].first, nodes[i].second), 0.0005)
                << "node at column " << nodes[i].first << ", row " << nodes[i].second;
        }
        EXPECT_EQ(values.back(), 32767);
    }
}

TEST(ImportProgram, RefusesAnIrregularGridWithoutConfiguringTheCalculator) {
    TempFolder folder;
    folder.Write("model.txt", ShuffledTable(kLayouts[0], 7));
    CapturedRun run = Import(folder, GenericArguments(kLayouts[0]));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("brivane-import: THE GRID IS NOT REGULAR\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(folder.Exists("Undix.INI"));
}

TEST(ImportProgram, RefusesBadOptionsBeforeWritingAnything) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--source", "Netherlands", "--file", "model.txt", "--coordinates", "Grid"},
         "--coordinates cannot be used with the source \"Netherlands\": the source fixes it"},
        {{"--file", "model.txt", "--linear-units", "Metres"},
         "--linear-units applies to grid coordinates only"},
        {{"--file", "model.txt", "--spacing-x", "5m", "--spacing-y", "1"},
         "--spacing-x \"5m\" is not a number"},
        {{"--spacing-x", "1", "--spacing-y", "1"}, "--file is required"},
        {{"--file", "model.txt", "--angular-units", "Degrees"},
         "--angular-units \"Degrees\" is not one of: \"Radians\", \"Gons\", \"Decimal degrees\", "
         "\"Sexagesimal degress\""},
        {{"--file", "model.txt", "--spacing-x", "1", "--spacing-y", "1", "--delimiter",
          "Semi-colon", "--role", "Separation=9"},
         "--role \"Separation=9\": the preview has 4 columns"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        TempFolder folder;
        folder.Write("model.txt", ShuffledTable(kLayouts[0]));
        CapturedRun run = Import(folder, arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("brivane-import: " + message + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(folder.Exists("model.UDM") || folder.Exists("Undix.INI"));
    }
}

// Inputs that cannot give a usable model: the import fails with one clear
// message, and the user's model and calculator configuration stay as they
// were (the overwrite is allowed, so only the refusal can keep them), with no
// file of the run left behind.
TEST(ImportProgram, RefusedInputsLeaveTheUsersFilesAsTheyWere) {
    namespace fs = std::filesystem;
    const std::string older = "an older model", config = "[File]=older.UDM\r\n";
    std::vector<std::string> generic = GenericArguments(kLayouts[0]);
    generic.push_back("--overwrite");
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = generic;
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    };
    std::vector<std::string> twoSpacings = generic;
    *(std::find(twoSpacings.begin(), twoSpacings.end(), "--spacing-x") + 1) = "-0.1";
    // Latitudes of 2 to 2.15 degrees read as radians lie beyond the pole.
    Layout nearTheEquator = kLayouts[0];
    nearTheEquator.x0 = 0.5, nearTheEquator.y0 = 2;
    std::vector<std::string> radians = generic;
    *(std::find(radians.begin(), radians.end(), "--angular-units") + 1) = "Radians";
    struct Case {
        const char* what;
        std::string table;  // model.txt
        std::vector<std::string> arguments;
        int exitStatus;
        std::string message;  // a line of the standard error
    };
    const Case cases[] = {
        {"no --file",
         ShuffledTable(kLayouts[0]),
         {"--spacing-x", "1", "--spacing-y", "1"},
         2,
         "--file is required"},
        {"a header line only", "code;lon;lat;N\n", generic, 1,
         "The points form a grid of 1 row and 1 column: a model needs at least 2 rows and 2 "
         "columns. Nothing was written."},
        {"an irregular grid", "code;lon;lat;N\n" + ShuffledTable(kLayouts[0]), generic, 1,
         "THE GRID IS NOT REGULAR"},
        {"a node missing and the one before it given twice", ShuffledTable(kLayouts[0], 7, 6),
         generic, 1,
         "The node at latitude 52.450000, longitude 5.000000 degrees (row 2, column 2 from the "
         "first point) is given twice. Every node of the grid must be given once, at its place. "
         "Nothing was written."},
        {"a node missing and the one after it given twice", ShuffledTable(kLayouts[1], 7, 8),
         GenericArguments(kLayouts[1]), 1,
         "The grid's node at X 155500.000, Y 463500.000 (row 2, column 3 from the first point) is "
         "missing. Every node of the grid must be given once, at its place. Nothing was written."},
        {"degrees read as radians", ShuffledTable(nearTheEquator), radians, 1,
         "Read in the angular units chosen, the points lie from latitude 114.591559 to "},
        {"a negative spacing", ShuffledTable(kLayouts[0]), twoSpacings, 1,
         "The spacing of the model points along X is not a positive number: no grid can be made "
         "of them. Enter the spacing on the main window."},
        {"a blank in the output name", ShuffledTable(kLayouts[0]),
         with({"--output", "NL geoid.UDM"}), 1,
         "The file name NL geoid.UDM has a blank: the calculator reads the model's name only up to "
         "its first blank. Choose a name without blanks."},
        {"a missing output folder", ShuffledTable(kLayouts[0]),
         with({"--output", "missing/model.UDM"}), 1, "The folder missing/ does not exist."},
        {"an empty Polish list",
         "",
         {"--source", "Poland PL_Geoid_2011", "--file", "model.txt", "--overwrite"},
         1,
         "The points form a grid of 1 row and 1 column:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("model.txt", c.table);
        folder.Write("model.UDM", older);
        folder.Write("Undix.INI", config);
        CapturedRun run = Import(folder, c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_NE(run.err.find("brivane-import: " + c.message), std::string::npos) << run.err;
        if (c.exitStatus == 2) {
            EXPECT_EQ(run.err, "brivane-import: " + c.message + "\n");
        }
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.Read("model.UDM"), older);
        EXPECT_EQ(folder.Read("Undix.INI"), config);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3)
            << "no file of the run is left";
    }
}

TEST(ImportProgram, OverwritesAnExistingModelOnlyWhenAllowed) {
    const std::string older = "an older model";
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "--overwrite" : "no --overwrite");
        TempFolder folder;
        folder.Write("model.txt", ShuffledTable(kLayouts[1]));
        folder.Write("model.UDM", older);
        std::vector<std::string> arguments = GenericArguments(kLayouts[1]);
        if (overwrite) arguments.push_back("--overwrite");
        CapturedRun run = Import(folder, arguments);
        EXPECT_EQ(run.exitStatus, overwrite ? 0 : 1) << run.err;
        EXPECT_NE(run.err.find("already exists, overwrite?"), std::string::npos) << run.err;
        EXPECT_EQ(folder.Read("model.UDM") == older, !overwrite);
        EXPECT_EQ(folder.Exists("Undix.INI"), overwrite);
    }
}

TEST(ImportProgram, WritesTheModelUnderTheNameGivenWithOutput) {
    TempFolder folder;
    folder.Write("model.txt", ShuffledTable(kLayouts[1]));
    folder.Write("model.UDM", "an older model");
    std::vector<std::string> arguments = GenericArguments(kLayouts[1]);
    arguments.insert(arguments.end(), {"--output", "other.UDM"});
    CapturedRun run = Import(folder, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(folder.Read("model.UDM"), "an older model");
    EXPECT_GT(folder.Read("other.UDM").value_or("").size(), 100u);
    EXPECT_NE(folder.Read("Undix.INI").value_or("").find("[File]=other.UDM\r\n"),
              std::string::npos);
}

TEST(ImportProgram, HelpListsEveryOption) {
    TempFolder folder;
    CapturedRun run = Import(folder, {"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"--source",        "--file",          "--coordinates",
                               "--angular-units", "--linear-units",  "--spacing-x",
                               "--spacing-y",     "--exclude-code",  "--hemisphere",
                               "--ellipsoid",     "--interpolation", "--instrument",
                               "--local-side",    "--delimiter",     "--separate-consecutive",
                               "--start-line",    "--role",          "--output",
                               "--overwrite",     "--help",          "--version"}) {
        EXPECT_NE(run.out.find(std::string("\n") + option + " "), std::string::npos) << option;
    }
}

// --version answers alone, whatever else the command line asks for.
TEST(ImportProgram, VersionPrintsTheToolsetVersionAndImportsNothing) {
    TempFolder folder;
    folder.Write("model.txt", ShuffledTable(kLayouts[0]));
    std::vector<std::string> arguments = GenericArguments(kLayouts[0]);
    arguments.insert(arguments.begin(), "--version");
    CapturedRun run = Import(folder, arguments);
    EXPECT_EQ(run.exitStatus, 0);
    // The second line says whether this build reads rasters.
#if GEOID_WITH_GDAL
    const std::regex expected("brivane-import " PROJECT_VERSION
                              "\nraster grids: read \\(the source \"Raster grid\"\\) through GDAL "
                              "[0-9]+\\.[0-9]+\\.[0-9]+\n");
#else
    const std::regex expected("brivane-import " PROJECT_VERSION
                              "\nraster grids: none \\(built without GDAL\\)\n");
#endif
    EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(folder.Read("model.UDM") || folder.Read("Undix.INI"));
}

}  // namespace
