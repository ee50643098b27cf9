// Runs the built calculator as the office program does: a fresh folder with
// Undix.INI, a model and INPUT.USR; the program started there; OUTPUT.USR or
// ERROR.TXT read back.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "calculator_run.hpp"
#include "cardelle.h"
#include "interpolation.hpp"
#include "model_bytes.hpp"
#include "run_program.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ModelBytes;
using testing_support::TempFolder;

// The lines end in CR LF here while other tests write the configuration with LF alone, so both
// endings are covered.
const char kIni[] = "[File]=MODEL.UDM\r\n[Language]=ENGLISH\r\n[Interpolation]=1\r\n";

// 3 rows (northing 1000 to 1020) x 4 columns (easting 500 to 530), spacing 10;
// node (r, c) holds 40 + 0.1 r + 0.01 c metres.
ModelBytes PlaneModel() {
    // Values are stored in thousandths of a metre over the base value: node (1, 1) holds 110,
    // which gives 40 + 0.110 = 40.110.
    ModelBytes model =
        testing_support::GridModel(3, 4, [](int r, int c) { return 100 * r + 10 * c; });
    model.rowMin = 1000, model.rowMax = 1020, model.rowSpacing = 10;
    model.columnMin = 500, model.columnMax = 530, model.columnSpacing = 10;
    model.basevalue = 40;
    return model;
}

#ifndef _WIN32
void MakePipe(const TempFolder& folder, const char* name) {
    // mkfifo fails on a name that already exists, so the regular file has to go first.
    fs::remove(folder.File(name));
    ASSERT_EQ(mkfifo(folder.File(name).c_str(), 0600), 0) << name;
}
#endif

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text = text + line + "\n";
    return text;
}

// Gives each test its own folder with a working configuration and model. INPUT.USR is left to the
// test, and the folder stays the same between several runs within one test, so leftovers of one
// run are seen by the next.
class UndixRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("Undix.INI", kIni);
        folder.Write("MODEL.UDM", PlaneModel().Bytes());
    }

    // Runs the program in the folder; it must end with status 0 and print nothing.
    void Run(const std::string& program = UNDIX_PROGRAM) {
        // The status is 0 for failed calculations too: results and errors are told only through
        // the files in the folder.
        testing_support::ProgramRun run =
            testing_support::RunProgramIn(folder.Path().string(), program);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.console, "");
    }
    // A missing file gives an empty optional, which differs from an empty text, so tests can tell
    // no output from an output without lines.
    std::optional<std::string> Output() const { return folder.ReadText("OUTPUT.USR"); }
    std::optional<std::string> Error() const { return folder.ReadText("ERROR.TXT"); }
    // The first line of ERROR.TXT, or "" when there is none.
    std::string ReportLine() const {
        // Without a line break find returns npos, and substr then keeps the whole text.
        std::string text = Error().value_or("");
        return text.substr(0, text.find('\n'));
    }

    TempFolder folder;
};

TEST_F(UndixRun, GridModelTakesEastingThenNorthing) {
    // The third point lies at row 0.5 and column 1.5: 40 + 0.05 + 0.015 = 40.065. The last is
    // 0.00005 outside two edges, within the tolerance, and gets the value of the corner node at
    // row 0, column 3.
    folder.Write("INPUT.USR", Lines({"500 1000", "530 1020", "515 1005", "530.00005 999.99995"}));
    Run();
    EXPECT_EQ(Output(), Lines({"40.000", "40.230", "40.065", "40.030"}));
    EXPECT_FALSE(Error());
}

TEST_F(UndixRun, GeodeticModelTakesLatitudeThenLongitude) {
    ModelBytes model = PlaneModel();
    model.flags = 0x01;
    folder.Write("MODEL.UDM", model.Bytes());
    // The row coordinate now comes first: "1005 515" is the same place as "515 1005" on the grid
    // model, and "1020 500" is row 2, column 0.
    folder.Write("INPUT.USR", Lines({"1005 515", "1020 500"}));
    Run();
    EXPECT_EQ(Output(), Lines({"40.065", "40.200"}));
}

TEST_F(UndixRun, PointsBeyondTheToleranceHaveNoValue) {
    // An overshoot of 0.00005 is accepted and one of 0.0002 is not. The huge coordinates and nan
    // are valid numbers for the reader, so they must get the no-value line instead of ending the
    // run.
    folder.Write("INPUT.USR", Lines({"499.99995 1000", "499.9998 1000", "530 1020.00005",
                                     "530 1020.0002", "-1e300 1e300", "nan 1000"}));
    Run();
    EXPECT_EQ(Output(),
              Lines({"40.000", "32767.000", "40.230", "32767.000", "32767.000", "32767.000"}));
}

TEST_F(UndixRun, OutputAndReportEndTheirLinesAsTheSystemsTextFiles) {
#ifdef _WIN32
    const std::string end = "\r\n";
#else
    const std::string end = "\n";
#endif
    folder.Write("INPUT.USR", Lines({"500 1000", "530 1020"}));
    Run();
    // Read is used here in place of ReadText because the line ends themselves are under test.
    EXPECT_EQ(folder.Read("OUTPUT.USR"), "40.000" + end + "40.230" + end);
    folder.Write("INPUT.USR", "500 x\n");
    Run();
    // "ERROR 107" has nine characters, so the comparison covers the first line and its ending
    // whatever the ending's length.
    EXPECT_EQ(folder.Read("ERROR.TXT").value_or("").substr(0, 9 + end.size()), "ERROR 107" + end);
}

TEST_F(UndixRun, PairsIgnoreLineBreaksAndTheLastNeedsNoLineEnd) {
    // An empty input is a success that creates an empty output file. In the second case the pairs
    // are 500 1000 and 510 1000, the latter split over two lines.
    const std::pair<const char*, std::string> cases[] = {
        {"", ""},
        {"500 1000 510\n1000\n", Lines({"40.000", "40.010"})},
        {"500 1000\n510 1000", Lines({"40.000", "40.010"})},
        {"\t+5e2\r\n1.0e3 \v", Lines({"40.000"})},
    };
    for (const auto& [input, output] : cases) {
        folder.Write("INPUT.USR", input);
        Run();
        EXPECT_EQ(Output(), output) << input;
    }
}

// A model of 4 x 3 nodes whose maxima announce 1000 x 1000: beyond its last
// row and column of nodes (and the tolerance) no point has a value.
TEST_F(UndixRun, PointsBeyondTheLastNodesHaveNoValue) {
    // The limits now reach northing 10990 and easting 10490, but twelve values in four columns
    // still make only three rows. The point 5500 6000 is inside the limits and has no nodes around
    // it.
    ModelBytes model = PlaneModel();
    model.rowMax = model.rowMin + 999 * model.rowSpacing;
    model.columnMax = model.columnMin + 999 * model.columnSpacing;
    folder.Write("MODEL.UDM", model.Bytes());
    folder.Write("INPUT.USR", Lines({"530 1020", "530.00005 1020.00005", "530.0002 1010",
                                     "520 1020.0002", "5500 6000"}));
    Run();
    EXPECT_EQ(Output(), Lines({"40.230", "40.230", "32767.000", "32767.000", "32767.000"}));
}

TEST_F(UndixRun, NodeWithoutValueGivesNoValue) {
    ModelBytes model = PlaneModel();
    // Index 5 is 1 * 4 + 1. The first point has this node as a corner of its cell; the second, at
    // row 1.5 and column 2.5, lies in a cell without it and gives 40 + 0.15 + 0.025.
    model.values[5] = 32767;  // row 1, column 1
    folder.Write("MODEL.UDM", model.Bytes());
    folder.Write("INPUT.USR", Lines({"505 1005", "525 1015"}));
    Run();
    EXPECT_EQ(Output(), Lines({"32767.000", "40.175"}));
}

TEST_F(UndixRun, TheConfiguredMethodServesThePoints) {
    // Uneven values, so that the four methods disagree.
    ModelBytes model = testing_support::GridModel(
        5, 5, [](int r, int c) { return ((r * 7 + c * 13) % 11) * 377 - 1500; });
    model.rowMax = model.columnMax = 4;
    folder.Write("MODEL.UDM", model.Bytes());
    folder.Write("INPUT.USR", "1.3 2.6\n");  // easting 1.3, northing 2.6

    using undix::InterpolationMethod;
    // Codes 2, 3 and 4 select the other methods; 0, an unknown digit, a letter and a missing key
    // all fall back to bilinear.
    const std::pair<const char*, InterpolationMethod> cases[] = {
        {"[Interpolation]=0", undix::InterpolateBilinear},
        {"[Interpolation]=1", undix::InterpolateBilinear},
        {"[Interpolation]=2", undix::InterpolateBicubic},
        {"[Interpolation]=3", undix::InterpolateInverseDistance},
        {"[Interpolation]=4", undix::InterpolateBiquadratic},
        {"[Interpolation]=7", undix::InterpolateBilinear},
        {"[Interpolation]=x", undix::InterpolateBilinear},
        {"# no method", undix::InterpolateBilinear},
    };
    // The expected value is computed in this process with the library's own method, so the test
    // checks which method the program picks and not the arithmetic of the method.
    undix::ModelGrid loaded;
    ASSERT_EQ(undix::LoadModel(folder.File("MODEL.UDM"), loaded), undix::ModelRefusal::None);
    for (auto [line, method] : cases) {
        folder.Write("Undix.INI", std::string("[File]=MODEL.UDM\n") + line + "\n");
        Run();
        // The method takes row before column, so the pair is the reverse of the input line, which
        // has easting first on a grid model.
        double expected = method(undix::NodeGrid(loaded), {2.6, 1.3});
        char text[64];
        std::snprintf(text, sizeof text, "%0.3lf\n", expected);
        EXPECT_EQ(Output(), text) << line;
    }
}

TEST_F(UndixRun, ModelWrittenByTheWriterLibraryGivesBackItsSeparations) {
    // 3 rows x 4 columns of a geographical model in radians, millimetres.
    const int rows = 3, columns = 4, n = rows * columns;
    const double lat0 = 0.9, lon0 = 0.08, step = 0.0005;
    // Each point takes four doubles and numbering starts at 1, so the first four stay unused and n
    // + 1 groups are needed. Point 5 is the first of the second row: (5 - 1) % 4 is column 0 and
    // (5 - 1) / 4 is row 1.
    std::vector<double> points(4 * (n + 1), 0.0);
    for (int k = 1; k <= n; ++k) {
        points[4 * k] = lon0 + ((k - 1) % columns) * step;
        points[4 * k + 1] = lat0 + ((k - 1) / columns) * step;
        // Point 7 is lowered by ten metres, to 34.471, so a mix-up of nodes would show against the
        // even rise of the others.
        points[4 * k + 2] = 43.512 + 0.137 * k - (k == 7 ? 10 : 0);
    }
    std::string model = folder.File("MODEL.UDM");
    // The four calls build the file in sequence, replacing the model from SetUp: header, body,
    // coordinate block, points. Each must succeed before the next one runs on the same path.
    ASSERT_EQ(WriteHeaderFileUDM(model.c_str()), 0);
    ASSERT_EQ(WriteBodyFileUDM(model.c_str(), 1, n), 0);
    ASSERT_EQ(WriteCoordTypeFileUDM(model.c_str(), 1, 1, points[4], points[5], points[4 * n],
                                    points[4 * n + 1], step, step, 44, rows, n, "GRS 1980",
                                    6378137.0, 1 / 298.257222101),
              0);
    ASSERT_EQ(WritePtsFileUDM(model.c_str(), points.data(), n, 44), 0);

    std::string input, expected;
    char line[128];
    for (int k = 1; k <= n; ++k) {
        // Points are stored longitude first but the calculator wants latitude first on a
        // geographical model, so the two are swapped.
        std::snprintf(line, sizeof line, "%.15g %.15g\n", points[4 * k + 1], points[4 * k]);
        input += line;
        std::snprintf(line, sizeof line, "%0.3lf\n", points[4 * k + 2]);
        expected += line;
    }
    folder.Write("INPUT.USR", input);
    // The points are the nodes themselves, where the distance is zero or a rounding error. The
    // reciprocal distance must give back the node's own value there and not divide by zero.
    folder.Write("Undix.INI", "[File]=MODEL.UDM\r\n[Interpolation]=3\r\n");
    Run();
    EXPECT_EQ(Output(), expected);
}

// `prepare` spoils one thing in a folder that would otherwise give a result, and `firstLine` is
// the report that must follow.
struct ReportCase {
    const char* what;
    void (*prepare)(const TempFolder&);
    const char* firstLine;
};

// Codes 101 and 102 cover a model and an input that are missing or are no regular files, and 104 a
// model that opens but cannot be used. In the text case "5OO" has two letters O, so reading gets
// as far as the 5 and a valid pair has already gone before it.
const ReportCase kReportCases[] = {
    {"model missing", [](const TempFolder& f) { fs::remove(f.File("MODEL.UDM")); }, "ERROR 101"},
    {"no [File] key", [](const TempFolder& f) { f.Write("Undix.INI", "[Language]=E\n"); },
     "ERROR 101"},
    {"no INPUT.USR", [](const TempFolder& f) { fs::remove(f.File("INPUT.USR")); }, "ERROR 102"},
    {"INPUT.USR is a folder",
     [](const TempFolder& f) {
         fs::remove(f.File("INPUT.USR"));
         // The name has to be free before a folder can take it, hence the removal above.
         fs::create_directory(f.File("INPUT.USR"));
     },
     "ERROR 102"},
    {"OUTPUT.USR cannot be created",
     [](const TempFolder& f) {
         fs::create_directory(f.File("OUTPUT.USR"));
         // An empty folder could be removed like an earlier output; the file inside keeps it in
         // the way.
         f.Write("OUTPUT.USR/keep", "x");
     },
     "ERROR 103"},
    {"bad magic",
     [](const TempFolder& f) {
         ModelBytes model = PlaneModel();
         model.magic = 0x1234;
         f.Write("MODEL.UDM", model.Bytes());
     },
     "ERROR 104"},
    {"model cut short",
     [](const TempFolder& f) {
         std::vector<std::uint8_t> bytes = PlaneModel().Bytes();
         // Three bytes are the checksum and half of the last value.
         bytes.resize(bytes.size() - 3);
         f.Write("MODEL.UDM", bytes);
     },
     "ERROR 104"},
    {"base value not a number",
     [](const TempFolder& f) {
         ModelBytes model = PlaneModel();
         model.basevalue = NAN;
         f.Write("MODEL.UDM", model.Bytes());
     },
     "ERROR 104"},
    {"spacing too small for a cell index",
     [](const TempFolder& f) {
         ModelBytes model = PlaneModel();
         // An extent of 30 over 1e-12 is 3e13 cells, more than a 32-bit index can count.
         model.columnSpacing = 1e-12;
         f.Write("MODEL.UDM", model.Bytes());
     },
     "ERROR 104"},
    {"no Undix.INI", [](const TempFolder& f) { fs::remove(f.File("Undix.INI")); }, "ERROR 106"},
    {"Undix.INI is a folder",
     [](const TempFolder& f) {
         fs::remove(f.File("Undix.INI"));
         fs::create_directory(f.File("Undix.INI"));
     },
     "ERROR 106"},
#ifndef _WIN32
    // Pipes, which would keep the program waiting for a writer.
    {"the model is a pipe", [](const TempFolder& f) { MakePipe(f, "MODEL.UDM"); }, "ERROR 101"},
    {"Undix.INI is a pipe", [](const TempFolder& f) { MakePipe(f, "Undix.INI"); }, "ERROR 106"},
    {"INPUT.USR is a pipe", [](const TempFolder& f) { MakePipe(f, "INPUT.USR"); }, "ERROR 102"},
#endif
    {"text among the numbers",
     [](const TempFolder& f) { f.Write("INPUT.USR", "500 1000\n5OO 1000\n"); }, "ERROR 107"},
    {"a lone number at the end", [](const TempFolder& f) { f.Write("INPUT.USR", "500 1000\n510"); },
     "ERROR 107"},
};

TEST_F(UndixRun, EveryFailureEndsInItsReportWithoutOutput) {
    for (const ReportCase& c : kReportCases) {
        // Each case gets a folder of its own in place of the fixture's, so that nothing removed or
        // replaced by one case reaches the next.
        TempFolder fresh;
        fresh.Write("Undix.INI", kIni);
        fresh.Write("MODEL.UDM", PlaneModel().Bytes());
        fresh.Write("INPUT.USR", "500 1000\n");
        c.prepare(fresh);
        testing_support::ProgramRun run =
            testing_support::RunProgramIn(fresh.Path().string(), UNDIX_PROGRAM);
        EXPECT_EQ(run.exitStatus, 0) << c.what;
        EXPECT_EQ(run.console, "") << c.what;
        std::string report = fresh.ReadText("ERROR.TXT").value_or("");
        EXPECT_EQ(report.substr(0, report.find('\n')), c.firstLine) << c.what;
        // Asks for a regular file and not for mere existence, because one case puts a folder under
        // this name.
        EXPECT_FALSE(fs::is_regular_file(fresh.File("OUTPUT.USR"))) << c.what;
        // A run that fails midway must also clear away whatever it wrote under a temporary name.
        EXPECT_EQ(testing_support::TemporaryFilesIn(fresh), 0) << c.what;
    }
}

TEST_F(UndixRun, ReportsNameTheModelAndThePointAndSpeakSpanish) {
    // The language is written in lower case here and in capitals in the default configuration.
    folder.Write("Undix.INI", "[File]=MODEL.UDM\n[Language]=spanish\n");
    folder.Write("MODEL.UDM", "not a model at all");
    // The report gives the full path of the model although the configuration holds only its name.
    Run();
    EXPECT_EQ(Error(), "ERROR 104\n=========\nERROR DE LECTURA\nEL FICHERO " +
                           folder.File("MODEL.UDM") + " NO TIENE EL FORMATO ADECUADO\n");

    folder.Write("Undix.INI", kIni);
    folder.Write("MODEL.UDM", PlaneModel().Bytes());
    // Three whole pairs come first, two of them on the first line, and the fourth breaks at its
    // second number. The report therefore says 4, counting points and not lines.
    folder.Write("INPUT.USR", "500 1000 510 1000\n520 1000 530 x1000\n");
    Run();
    EXPECT_EQ(Error(),
              "ERROR 107\n=========\n"
              "THE FILE 'INPUT.USR' CONTAINS TEXT THAT IS NOT A PAIR OF COORDINATES.\n"
              "READING STOPPED AT POINT 4.\n");
    // The three points that were read correctly do not leave a partial output behind.
    EXPECT_FALSE(Output());
}

// The three runs share one folder, so each starts with files from before it: planted ones first,
// then the output of the successful run, then planted ones again beside the last report.
TEST_F(UndixRun, ResultsOfAnEarlierRunAreClearedOnlyOnceTheConfigurationIsRead) {
    folder.Write("INPUT.USR", "500 1000\n");
    folder.Write("OUTPUT.USR", "old output\n");
    folder.Write("ERROR.TXT", "old report\n");
    Run();
    EXPECT_EQ(Output(), "40.000\n");
    EXPECT_FALSE(Error()) << "a successful run leaves no report";

    fs::remove(folder.File("MODEL.UDM"));
    Run();
    EXPECT_EQ(ReportLine(), "ERROR 101");
    EXPECT_FALSE(Output()) << "a failed run leaves no output";

    folder.Write("OUTPUT.USR", "old output\n");
    fs::remove(folder.File("Undix.INI"));
    Run();
    EXPECT_EQ(ReportLine(), "ERROR 106");
    EXPECT_EQ(Output(), "old output\n") << "without a configuration nothing is cleared";
}

TEST_F(UndixRun, ModelWithoutCoordinateBlockEndsSilently) {
    ModelBytes model = PlaneModel();
    // 0x78 is 0111 1000 in binary, so neither block bit is set. This is the one refusal that
    // leaves neither output nor report, and a caller sees just the absence of both.
    model.flags = 0x78;
    folder.Write("MODEL.UDM", model.Bytes());
    folder.Write("INPUT.USR", "500 1000\n");
    Run();
    EXPECT_FALSE(Output());
    EXPECT_FALSE(Error());
}

TEST_F(UndixRun, ACopyUnderAnotherNameReadsItsOwnConfiguration) {
    fs::copy_file(UNDIX_PROGRAM, folder.File("Calc.v2.exe"));
    // Only the last extension is replaced: Calc.v2.exe goes with Calc.v2.INI and not with
    // Calc.INI.
    fs::rename(folder.File("Undix.INI"), folder.File("Calc.v2.INI"));
    folder.Write("INPUT.USR", "510 1000\n");
    Run(folder.File("Calc.v2.exe"));
    EXPECT_EQ(Output(), "40.010\n");
}

TEST_F(UndixRun, LongPathsWorkInFull) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps working folders below 260 characters";
#endif
    fs::path deep = folder.Path();
    // Eight names of 60 characters and their separators add 488 characters to the path, and the
    // model's name another 204, while each single name stays below the usual limit of 255.
    for (int i = 0; i < 8; ++i) deep /= std::string(60, char('a' + i));
    fs::create_directories(deep);
    std::string model(200, 'M');
    fs::copy_file(folder.File("MODEL.UDM"), deep / (model + ".UDM"));
    // The temporary streams are closed at the end of their statements, so both files are complete
    // before the program starts.
    std::ofstream(deep / "Undix.INI") << "[File]=" << model << ".UDM\n";
    std::ofstream(deep / "INPUT.USR") << "520 1010\n";
    testing_support::ProgramRun run = testing_support::RunProgramIn(deep.string(), UNDIX_PROGRAM);
    EXPECT_EQ(run.exitStatus, 0);
    std::ifstream output(deep / "OUTPUT.USR");  // text mode: the system's line ends
    std::string line;
    EXPECT_TRUE(std::getline(output, line));
    // Easting 520 and northing 1010 are column 2 and row 1: 40 + 0.1 + 0.02.
    EXPECT_EQ(line, "40.120");
}

TEST_F(UndixRun, WithoutAWorkingFolderTheReportGoesBesideTheProgram) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps the working folder of a running program: it cannot be removed";
#else
    fs::create_directory(folder.File("bin"));
    fs::create_directory(folder.File("gone"));
    // The program is copied into a folder that stays, apart from the working folder that is
    // removed, so that the place of the report tells the two apart.
    std::string program = folder.File("bin/Undix");
    fs::copy_file(UNDIX_PROGRAM, program);
    testing_support::ProgramRun run =
        testing_support::RunProgramInRemovedFolder(folder.File("gone"), program);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(folder.ReadText("bin/ERROR.TXT"),
              "ERROR 105\n=========\nTHE PROGRAM CANNOT BE RUN FROM THE CURRENT FOLDER.\n"
              "CHANGE THE PROGRAM FOLDER.\n");
#endif
}

// A geographical model in radians made from degrees, as the import makes it:
// 4 rows from latitude `lat0`, 5 columns from longitude `lon0`, 0.1 degree
// apart; node (r, c) holds 40 + 0.1 r + 0.01 c metres.
ModelBytes DegreeModel(double lat0, double lon0) {
    const double radians = 3.14159265358979323846 / 180;
    ModelBytes model =
        testing_support::GridModel(4, 5, [](int r, int c) { return 100 * r + 10 * c; });
    model.flags = 0x01;
    model.rowMin = lat0 * radians, model.columnMin = lon0 * radians;
    model.rowSpacing = model.columnSpacing = 0.1 * radians;
    // The maxima are counted in steps from the minima, three for four rows and four for five
    // columns, so that they agree with the spacing up to rounding.
    model.rowMax = model.rowMin + 3 * model.rowSpacing;
    model.columnMax = model.columnMin + 4 * model.columnSpacing;
    model.basevalue = 40;
    return model;
}

// INPUT.USR lines for (latitude, longitude) pairs in degrees, turned into
// radians as a user's program turns them.
std::string RadianLines(std::initializer_list<std::pair<double, double>> degrees) {
    const double radians = 3.14159265358979323846 / 180;
    std::string text;
    for (auto [lat, lon] : degrees) {
        char line[96];
        // Seventeen significant digits are enough for a double to be read back unchanged.
        std::snprintf(line, sizeof line, "%.17g %.17g\n", lat * radians, lon * radians);
        text += line;
    }
    return text;
}

TEST_F(UndixRun, NodesThatCarryNoWeightNeedNoValue) {
    ModelBytes model = DegreeModel(52, 4);
    // Index 7 is 1 * 5 + 2.
    model.values[7] = 32767;  // row 1, column 2: a coast
    folder.Write("MODEL.UDM", model.Bytes());
    // On node (1, 1) beside it; inside the cell whose corner it is; on the
    // column line of column 1 between rows 1 and 2 (the reciprocal distance
    // weighs every corner off a node, so it has no such case).
    const struct {
        const char* method;
        std::string input, output;
    } cases[] = {
        {"1", RadianLines({{52.1, 4.1}, {52.15, 4.15}, {52.15, 4.1}}),
         "40.110\n32767.000\n40.160\n"},
        {"2", RadianLines({{52.1, 4.1}, {52.15, 4.15}, {52.15, 4.1}}),
         "40.110\n32767.000\n40.160\n"},
        {"4", RadianLines({{52.1, 4.1}, {52.15, 4.15}, {52.15, 4.1}}),
         "40.110\n32767.000\n40.160\n"},
        {"3", RadianLines({{52.1, 4.1}, {52.15, 4.15}}), "40.110\n32767.000\n"},
    };
    // The third point is at row 1.5 on column 1: 40 + 0.15 + 0.01 = 40.160. Conversion to radians
    // can put it a rounding error off the column line, and the empty neighbour must not spoil the
    // result through so tiny a share.
    for (const auto& c : cases) {
        folder.Write("Undix.INI", std::string("[File]=MODEL.UDM\n[Interpolation]=") + c.method);
        folder.Write("INPUT.USR", c.input);
        Run();
        EXPECT_EQ(Output(), c.output) << "[Interpolation]=" << c.method;
    }
}

TEST_F(UndixRun, LongitudesWrapByWholeTurnsOnGeographicalModels) {
    // Across 180 degrees: longitudes 179.8 to 180.2.
    folder.Write("MODEL.UDM", DegreeModel(10, 179.8).Bytes());
    // The columns lie at 179.8 to 180.2. -179.9 is one turn from 180.1, column 3; 540 is one turn
    // and -540 two turns from 180, column 2; -540.1 comes to 179.9, column 1. Longitude 0 falls
    // outside after any number of turns.
    folder.Write(
        "INPUT.USR",
        RadianLines(
            {{10.1, 180.1}, {10.1, -179.9}, {10.1, 540}, {10.1, -540}, {10.1, -540.1}, {10.1, 0}}));
    Run();
    EXPECT_EQ(Output(), Lines({"40.130", "40.130", "40.120", "40.120", "40.110", "32767.000"}));
}

// A geographical model whose limits are no radians (degrees, written by an
// older writer that took them) is served where it lies: a point a turn of
// radians east of it is no point of it.
TEST_F(UndixRun, AGeographicalModelInDegreesDoesNotWrap) {
    ModelBytes model =
        testing_support::GridModel(4, 5, [](int r, int c) { return 100 * r + 10 * c; });
    model.flags = 0x01;
    model.rowMin = 52, model.rowMax = 53.5, model.rowSpacing = 0.5;
    model.columnMin = -1, model.columnMax = 1, model.columnSpacing = 0.5;
    model.basevalue = 40;
    folder.Write("MODEL.UDM", model.Bytes());
    const double turn = 2 * 3.14159265358979323846;
    // The model is only 2 wide and a turn is about 6.28, so the first two points would fall inside
    // only if they were wrapped. The third is row 1, column 3 and shows that the model itself is
    // served.
    folder.Write("INPUT.USR", testing_support::CalculatorLine(52.5, 0.5 + turn) +
                                  testing_support::CalculatorLine(52.5, 0.5 - turn) +
                                  testing_support::CalculatorLine(52.5, 0.5));
    Run();
    EXPECT_EQ(Output(), Lines({"32767.000", "32767.000", "40.130"}));
}

TEST_F(UndixRun, GridModelsDoNotWrap) {
    const double turn = 2 * 3.14159265358979323846;
    // Outside by less than a turn: a turn west would lie inside.
    folder.Write("INPUT.USR", testing_support::CalculatorLine(529 + turn, 1005) +
                                  testing_support::CalculatorLine(529, 1005));
    Run();
    EXPECT_EQ(Output(), Lines({"32767.000", "40.079"}));
}

}  // namespace
