// brivane-import with the source "Raster grid", run as a user would, then the
// calculator on the model it wrote.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <thread>

#include "calculator_run.hpp"
#include "raster_writer.hpp"
#include "run_program.hpp"
#include "sanitizer_build.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::CapturedRun;
using testing_support::RasterFile;
using testing_support::RunControl;
using testing_support::TempFolder;

// Runs the import program in a temporary folder, with a raster or a crafted input beside it, and
// judges the run by its exit status, its text and what is left in the folder. Where a run succeeds
// and values matter, the calculator then runs in the same folder and its answers are compared with
// the numbers put into the grid. Exit status 2 stands for options that do not fit together, 1 for
// an import that was refused or failed, 0 for a model written. Refusal tests record the folder
// after the inputs are in place and before the run, so the order of those steps matters.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Runs in the folder itself, so the relative name model.tif and the files written resolve there.
// The vector is taken by value because --file is put in front of the caller's arguments; tests
// that import another file call RunProgramWithArguments directly.
CapturedRun Import(const TempFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--file", "model.tif"});
    return testing_support::RunProgramWithArguments(folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
                                                    arguments);
}

TEST(RasterImportProgram, ReadsTheBandChosenIntoAModelTheCalculatorUses) {
    TempFolder folder;
    RasterFile raster;  // nodes 4.0 to 4.4 E, 50.0 to 50.3 N
    raster.bands = 2;
    raster.bandStep = 5;
    testing_support::WriteRaster(folder.File("model.tif"), raster);
    // Band 2 is the one asked for because its values lie bandStep = 5 above those of band 1: a run
    // that ignored --band would still succeed, but the values below would be 5 too low.
    CapturedRun run = Import(folder, {"--source", "Raster grid", "--band", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              "Output file: model.UDM\nNumber of points: 20\nGrid rows: 4\nGrid columns: 5\n"
              "Units: mm\nModel file: " +
                  folder.File("model.UDM") + "\nUndix.INI: " + folder.File("Undix.INI") + "\n");
    EXPECT_NE(folder.Read("Undix.INI").value_or("").find("[File]=model.UDM\r\n"),
              std::string::npos);
    // Node (4.1 E, 50.3 N) is raster column 1 of row 0; 4.05 E, 50.25 N lies
    // amid the nodes of columns 0 and 1, rows 0 and 1.
    std::string input =
        testing_support::CalculatorLine(50.3 * kRadiansPerDegree, 4.1 * kRadiansPerDegree) +
        testing_support::CalculatorLine(50.25 * kRadiansPerDegree, 4.05 * kRadiansPerDegree);
    // The calculator is started in the folder of the import, where Undix.INI names the model to
    // load. This checks the model file and the configuration together, not only the text the
    // import prints. Angles go in as radians, latitude first.
    std::vector<double> values = testing_support::CalculatorAt(folder, UNDIX_PROGRAM, input);
    ASSERT_EQ(values.size(), 2u);
    // At a node no neighbour has any weight, so the answer must be the value of that node itself,
    // within half a unit of the third decimal.
    EXPECT_NEAR(values[0], raster.value(1, 0) + 5, 0.0005);
    // At the centre of a cell the four corners weigh 1/4 each, so interpolation gives their plain
    // mean. The 5 of band 2 is added once, after the division, since it raises all four corners
    // alike.
    double mean =
        (raster.value(0, 0) + raster.value(1, 0) + raster.value(0, 1) + raster.value(1, 1)) / 4 + 5;
    EXPECT_NEAR(values[1], mean, 0.001);
}

TEST(RasterImportProgram, RefusesWhatTheSourceFixesAndBandsElsewhere) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--source", "Raster grid", "--spacing-x", "1"},
         "--spacing-x cannot be used with the source \"Raster grid\": the source fixes it"},
        {{"--source", "Raster grid", "--coordinates", "Grid"},
         "--coordinates cannot be used with the source \"Raster grid\": the source fixes it"},
        {{"--source", "Raster grid", "--delimiter", "Comma"},
         "--delimiter applies to the source \"Use Import Wizard\" only"},
        {{"--source", "Netherlands", "--band", "2"},
         "--band applies to a source of raster files only (\"Raster grid\")"},
        {{"--source", "Raster grid", "--band", "0"},
         "--band takes a band number from 1, not \"0\""},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        TempFolder folder;
        // A readable raster is in place for every case, so what stops the run is the options and
        // not a missing file.
        testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
        CapturedRun run = Import(folder, arguments);
        EXPECT_EQ(run.exitStatus, 2);
        // With the program's name before it and the line end after it, the message must match as a
        // whole line from its start; extra words at its end would fail the test.
        EXPECT_NE(run.err.find("brivane-import: " + message + "\n"), std::string::npos) << run.err;
        // True for either file alone would fail this, so both must be absent: a refusal over
        // options leaves no model and no configuration.
        EXPECT_FALSE(folder.Exists("model.UDM") || folder.Exists("Undix.INI"));
    }
}

TEST(RasterImportProgram, ABandThatDoesNotExistEndsTheImportWithItsMessage) {
    TempFolder folder;
    testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
    // 3 is a well-formed band number, so it passes the check of the options that turns away "0"
    // with status 2. Only the opened raster, which has one band, can show that it is wrong, hence
    // status 1.
    CapturedRun run = Import(folder, {"--source", "Raster grid", "--band", "3"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("has 1 band: there is no band 3."), std::string::npos) << run.err;
    EXPECT_FALSE(folder.Exists("model.UDM") || folder.Exists("Undix.INI"));
}

// An HTTP server on the loopback interface, for as long as it lives, that
// counts the connections it is offered and answers none.
class LoopbackServer {
  public:
    LoopbackServer() {
        // The address keeps port 0, which lets the system pick a free port, so parallel runs do
        // not compete for one. getsockname then overwrites the address with the port chosen, and
        // must therefore come after bind.
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(socket_, 8) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Records the failure without leaving the constructor, where the ASSERT macros cannot
            // be used as they return. The thread is started all the same, so the destructor has
            // one to join.
            ADD_FAILURE() << "no loopback server";
        }
        port_ = ntohs(address.sin_port);
        // Started last, when socket_ and port_ have their final values: Serve reads socket_ with
        // no lock, and nothing writes it while the thread runs.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The order matters: the flag ends the loop, join waits for it (a poll in progress lasts
        // 20 ms at most), and only then is the socket closed. Closed earlier, its number could be
        // given to another descriptor while Serve still polls it.
        stop_ = true;
        thread_.join();
        close(socket_);
    }
    // The thread holds `this`, so the object must stay where it was built. Deleting the copy
    // operations also keeps the compiler from declaring move operations.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& file) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + file;
    }
    int Connections() const { return connections_; }

  private:
    void Serve() {
        while (!stop_) {
            // Waits at most 20 ms at a time, since a bare accept would block without end when
            // nobody connects and stop_ would never be looked at again. A timeout (0) and an error
            // (-1) both lead back to the test of stop_.
            pollfd waiting{socket_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            int connection = accept(socket_, nullptr, nullptr);
            if (connection < 0) continue;
            // Counted before the connection is closed, so a client that has seen the close is
            // already in the count. Closing at once also means that a client does not wait for a
            // reply that never comes.
            ++connections_;
            close(connection);
        }
    }

    int socket_ = -1, port_ = 0;
    // Written by one thread and read by another: stop_ goes from the destructor to Serve,
    // connections_ from Serve to the test. Atomics make that defined without a lock.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// A VRT over the raster `source` (as the VRT names it: relative to the VRT
// or not), declaring `columns` x `rows` pixels at the geotransform `transform`.
std::string Vrt(const std::string& source, bool relative, long columns = 5,
                const std::string& transform = "3.95,0.1,0,50.35,0,-0.1") {
    // The default transform gives the outer corner of the grid, half a pixel from the first node:
    // 3.95 + 0.05 = 4.0 E and 50.35 - 0.05 = 50.3 N, down to 50.35 - 3.5 x 0.1 = 50.0 N in the
    // last of the 4 rows, the nodes of the default raster. `source` goes in unescaped: the quotes
    // of names such as NETCDF:"..." are harmless in element text, but an & or < would break the
    // XML.
    return "<VRTDataset rasterXSize=\"" + std::to_string(columns) +
           "\" rasterYSize=\"4\"><SRS>EPSG:4326</SRS><GeoTransform>" + transform +
           "</GeoTransform><VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource>"
           "<SourceFilename relativeToVRT=\"" +
           (relative ? "1" : "0") + "\">" + source +
           "</SourceFilename><SourceBand>1</SourceBand></SimpleSource></VRTRasterBand>"
           "</VRTDataset>";
}

// A VRT whose band reads the bytes of `file` (relative to the VRT) as pixels.
std::string RawVrt(const std::string& file) {
    // The byte of a pixel is 8 x row + column, so column 3 of row 1 is byte 11 and the grid covers
    // bytes 0 to 15. secrets.txt has 17 bytes, so it is long enough to fill the grid, and all of
    // it but the line end would come out as pixel values if such a band were read.
    return "<VRTDataset rasterXSize=\"8\" rasterYSize=\"2\"><SRS>EPSG:4326</SRS>"
           "<GeoTransform>3.95,0.1,0,50.35,0,-0.1</GeoTransform>"
           "<VRTRasterBand dataType=\"Byte\" band=\"1\" subClass=\"VRTRawRasterBand\">"
           "<SourceFilename relativeToVRT=\"1\">" +
           file +
           "</SourceFilename><ImageOffset>0</ImageOffset><PixelOffset>1</PixelOffset>"
           "<LineOffset>8</LineOffset></VRTRasterBand></VRTDataset>";
}

// The files some of the crafted names point to: a file of secrets, a VRT over
// input.vrt, one over itself, and a FITS file (a raster format that is no
// geoid grid's).
void WriteHostileNeighbours(const TempFolder& folder) {
    folder.Write("secrets.txt", "PASSWORD=hunter2\n");
    // Both are written for every case. outer.vrt leads somewhere only when the case also writes
    // input.vrt; self.vrt has no end to follow, so only a limit on depth can stop it.
    folder.Write("outer.vrt", Vrt("input.vrt", true));
    folder.Write("self.vrt", Vrt("self.vrt", true));
    std::string fits = "SIMPLE  =                    T";
    for (const char* card : {"BITPIX  =                    8", "NAXIS   =                    2",
                             "NAXIS1  =                    5", "NAXIS2  =                    4",
                             "END"}) {
        // A FITS header is made of 80-character cards, so the text is padded to the next multiple
        // of 80 before a card is added: 30 characters become 80, then 110 become 160, and END
        // starts at 400.
        fits.resize(((fits.size() + 79) / 80) * 80, ' ');
        fits += card;
    }
    // Pads to two FITS blocks of 2880 bytes, one for the header and one for the data, of which the
    // 5 x 4 pixels of 8 bits take 20 bytes. The file is thus complete, and is refused for its
    // format and not for being cut short.
    fits.resize(2880 * 2, ' ');
    folder.Write("model.fits", fits);
}

// Only compared for equality after a run. Tests of refusals write it beforehand, so a model
// replaced or emptied on the way to the error shows up as a difference.
const std::string kOlderModel = "an older model";
const std::string kOlderConfig = "[File]=model.UDM\r\n";

// Each crafted file ends the import with its reason, at once, and leaves the
// older model and configuration as they were, with no file of the run beside
// them; the network is never reached.
TEST(RasterImportProgram, CraftedFilesAreRefusedAndLeaveTheOlderModel) {
    // One server serves the whole table, which needs its port to build the names. Its count
    // therefore adds up over the cases and is checked once, after the last.
    LoopbackServer server;
    const struct {
        const char* what;
        std::string file;  // --file
        std::string vrt;   // written as input.vrt when not empty
        std::string cause;
    } cases[] = {
        {"a pipe", "pipe", "", "The raster file pipe is not a regular file"},
        {"a VRT over a pipe", "input.vrt", Vrt("pipe", true), "names pipe, which is not a regular file"},
        {"a VRT over raw memory", "input.vrt",
         Vrt("MEM:::DATAPOINTER=0x1000,PIXELS=5,LINES=4,DATATYPE=Float32", false),
         "MEM:::DATAPOINTER=0x1000"},
        {"a network file system", "/vsicurl/" + server.Url("model.tif"), "",
         "The import reads files on this computer only"},
        {"a VRT naming a URL", "input.vrt", Vrt(server.Url("model.tif"), false),
         server.Url("model.tif")},
        {"a VRT over a network file system", "input.vrt",
         Vrt("/vsicurl/" + server.Url("model.tif"), false),
         "The import reads files on this computer only"},
        {"a /vsicurl? form", "/vsicurl?url=" + server.Url("model.tif"), "",
         "The import reads files on this computer only, not /vsicurl?url="},
        {"a VRT over a /vsicurl? form", "input.vrt",
         Vrt("/vsicurl?url=" + server.Url("model.tif"), false),
         "The import reads files on this computer only, not /vsicurl?url="},
        {"a grid of a GeoTIFF on the network", "GTIFF_DIR:1:/vsicurl/" + server.Url("model.tif"),
         "", "The import reads files on this computer only, not /vsicurl/"},
        {"a Zarr array on the network", "ZARR:\"/vsicurl/" + server.Url("a.zarr") + "\"", "",
         "its prefix ZARR: is none that the import reads"},
        {"a tar file on the network", "/vsitar//vsicurl/" + server.Url("a.tar") + "/model.tif",
         "", "The import reads files on this computer only, not /vsicurl"},
        {"a netCDF variable on the network", "NETCDF:\"" + server.Url("a.nc") + "\":z", "",
         "The import reads files on this computer only, not http:"},
        {"a VRT over a netCDF variable on the network", "input.vrt",
         Vrt("NETCDF:\"" + server.Url("a.nc") + "\":z", false),
         "The import reads files on this computer only, not http:"},
        {"a FITS file on the network", "FITS:\"" + server.Url("a.fits") + "\":1", "",
         "its prefix FITS: is none that the import reads"},
        {"a STAC catalogue", "STACIT:\"" + server.Url("a.json") + "\"", "",
         "its prefix STACIT: is none that the import reads"},
        {"a STAC tiled asset in a VRT", "input.vrt",
         Vrt("STACTA:\"" + server.Url("a.json") + "\"", false),
         "its prefix STACTA: is none that the import reads"},
        {"a pipe through HDF4_SDS:", "HDF4_SDS:UNKNOWN:\"pipe\":0", "",
         "its prefix HDF4_SDS: is none that the import reads"},
        {"a pipe through HDF4_GR:", "HDF4_GR:UNKNOWN:\"pipe\":0", "",
         "its prefix HDF4_GR: is none that the import reads"},
        {"a pipe through HDF4_EOS:", "HDF4_EOS:EOS_GRID:\"pipe\":g:f", "",
         "its prefix HDF4_EOS: is none that the import reads"},
        {"a pipe through FITS:", "FITS:\"pipe\":1", "",
         "its prefix FITS: is none that the import reads"},
        {"a pipe through GPKG:", "GPKG:pipe:t", "", "its prefix GPKG: is none that the import reads"},
        {"a pipe through GTIFF_DIR:", "GTIFF_DIR:1:pipe", "",
         "The raster file GTIFF_DIR:1:pipe names pipe, which is not a regular file"},
        {"a pipe through NETCDF:", "NETCDF:\"pipe\":z", "", "names pipe, which is not a regular file"},
        {"a pipe through /vsigzip/", "/vsigzip/pipe", "", "names pipe, which is not a regular file"},
        {"a pipe through /vsizip/", "/vsizip/pipe/model.tif", "",
         "names pipe, which is not a regular file"},
        {"a pipe through /vsisubfile/", "/vsisubfile/0_100,pipe", "",
         "names pipe, which is not a regular file"},
        {"a VRT over a pipe through a prefix", "input.vrt", Vrt("GTIFF_DIR:1:pipe", true),
         "names pipe, which is not a regular file"},
        {"a raw band over a file of secrets", "input.vrt", RawVrt("secrets.txt"),
         "is a VRT with a raw band (VRTRawRasterBand)"},
        {"a raw band over the environment", "input.vrt", RawVrt("/proc/self/environ"),
         "is a VRT with a raw band (VRTRawRasterBand)"},
        {"a VRT over a VRT with a raw band", "outer.vrt", RawVrt("secrets.txt"),
         "is a VRT with a raw band (VRTRawRasterBand)"},
        {"a VRT that names itself", "self.vrt", "", "nests names or VRTs more than 8 deep"},
        {"a format the import does not read", "model.fits", "",
         "is in the format Flexible Image Transport System (FITS), which the import does not "
         "read: it reads GTiff, GTX, ISG"},
        {"a pixel size of NaN", "input.vrt", Vrt("model.tif", true, 5, "3.95,nan,0,50.35,0,-0.1"),
         "has a pixel size of nan along X"},
        {"latitudes beyond the pole", "input.vrt",
         Vrt("model.tif", true, 5, "3.95,0.1,0,99.95,0,-0.1"), "has nodes at latitude 99.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The last cases are VRTs over this good raster, so that only the transform they declare
        // is wrong. With an origin at 99.95 and rows 0.1 apart the nodes lie at 99.9, 99.8, 99.7
        // and 99.6, the last being the latitude in the expected message.
        testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
        // Opening a pipe for reading waits until somebody opens it for writing, which nobody does
        // here. A run that opened it before checking its type would hang instead of giving the
        // expected message.
        ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
        if (!c.vrt.empty()) folder.Write("input.vrt", c.vrt);
        WriteHostileNeighbours(folder);
        folder.Write("model.UDM", kOlderModel);
        folder.Write("Undix.INI", kOlderConfig);
        // Taken after the last input is written, so a leftover temporary file of the run is the
        // difference it would show. It holds names only; the contents of the model and the
        // configuration are compared on their own.
        const std::vector<std::string> before = folder.Names();
        // --overwrite is given and the output is the older model, so the run has leave to replace
        // it. That it survives is then due to the refusal and not to the overwrite question.
        CapturedRun run = testing_support::RunProgramWithArguments(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
            {"--source", "Raster grid", "--file", c.file, "--output", "model.UDM", "--overwrite"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
        EXPECT_EQ(folder.Read("model.UDM"), kOlderModel);
        EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
        EXPECT_EQ(folder.Names(), before);
    }
    EXPECT_EQ(server.Connections(), 0);
}

// The model never replaces a file the import reads: the raster itself, its
// header (a side file), or Undix.INI read as the raster. Refused before
// anything is written, every file of the folder as it was.
TEST(RasterImportProgram, NeverWritesOverAFileItReads) {
    const struct {
        const char* what;
        std::string file, output, cause;
    } cases[] = {
        {"the raster itself", "g.tif", "g.tif", "g.tif is read by this import"},
        {"the raster's header", "e.bil", "e.hdr", "e.hdr is read by this import"},
        {"Undix.INI as the raster", "Undix.INI", "model.UDM",
         "is read by this import, and it is the calculator configuration Undix.INI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing_support::WriteRaster(folder.File("g.tif"), RasterFile{});
        // The EHdr driver puts the pixels in e.bil and their description in e.hdr. The second case
        // names that header as the output, a file the import reads although --file does not
        // mention it.
        testing_support::WriteRaster(folder.File("e.bil"), RasterFile{.driver = "EHdr"});
        testing_support::WriteRaster(folder.File("Undix.INI"), RasterFile{});
        folder.Write("model.UDM", kOlderModel);
        // Without the header the second case would have no side file to protect, so the test stops
        // here rather than go on.
        ASSERT_TRUE(folder.Exists("e.hdr"));
        // Names and contents both, since here the inputs are at stake: a raster overwritten in
        // place would leave the list of names unchanged.
        const std::map<std::string, std::string> before = folder.Contents();
        CapturedRun run = testing_support::RunProgramWithArguments(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
            {"--source", "Raster grid", "--file", c.file, "--output", c.output, "--overwrite"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
        EXPECT_EQ(folder.Contents(), before);
    }
}

// A folder named Undix.INI: found before the streamed model is written, the
// older model and every other file as they were.
TEST(RasterImportProgram, AnUndixIniThatCannotBeWrittenReplacesNoModel) {
    TempFolder folder;
    testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
    folder.Write("model.UDM", kOlderModel);
    // A folder cannot be opened as a file for writing, whoever runs the test; a read-only file
    // would not stop root. The name of the model comes from model.tif, so the older model.UDM is
    // what would be replaced if the configuration were tried only after it.
    std::filesystem::create_directory(folder.File("Undix.INI"));
    const std::map<std::string, std::string> before = folder.Contents();
    CapturedRun run = Import(folder, {"--source", "Raster grid", "--overwrite"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("Undix.INI cannot be written in the working folder"), std::string::npos)
        << run.err;
    EXPECT_EQ(folder.Contents(), before);
}

// A model name the calculator could not read back from Undix.INI is refused,
// naming the character, before anything is written.
TEST(RasterImportProgram, NamesTheCalculatorCannotReadBackAreRefused) {
    // No --output is given below, so the model takes its name from the raster and inherits the odd
    // character. Messages show a control character as \x and two hex digits: a line feed, 10, is
    // \x0A. In the fifth name the line feeds would put a [File] line of its own into Undix.INI; it
    // has a "=" as well, but the control character is the one reported.
    const struct {
        std::string input;
        std::string cause;
    } cases[] = {
        {"geoid=2018.tif", "The file name geoid=2018.UDM has \"=\""},
        {"geoid\n2018.tif", "The file name geoid\\x0A2018.UDM has the control character \\x0A"},
        {"geoid\r2018.tif", "has the control character \\x0D"},
        {"geoid\v2018.tif", "has the control character \\x0B"},
        {"new\n[File]=old.UDM\n#.tif", "has the control character \\x0A"},
        {"geoid 2018.tif", "has a blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        TempFolder folder;
        testing_support::WriteRaster(folder.File(c.input), RasterFile{});
        folder.Write("model.UDM", kOlderModel);
        folder.Write("Undix.INI", kOlderConfig);
        const std::vector<std::string> before = folder.Names();
        CapturedRun run = testing_support::RunProgramWithArguments(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
            {"--source", "Raster grid", "--file", c.input, "--overwrite"});
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        // Checked apart from the cause, because several causes hold only the end of the message.
        // Together they tie the refusal to the file name.
        EXPECT_NE(run.err.find("brivane-import: The file name "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
        EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
        EXPECT_EQ(folder.Read("model.UDM"), kOlderModel);
        EXPECT_EQ(folder.Names(), before);
    }
}

// 250 bytes declaring 500,000,000 x 4 pixels: refused from the header, in a
// run that cannot have more than 128 MB of memory of its own.
TEST(RasterImportProgram, AHugeDeclaredSizeIsRefusedWithoutTakingMemory) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    }
    TempFolder folder;
    testing_support::WriteRaster(folder.File("model.tif"), RasterFile{});
    // With pixels 1e-7 degrees wide the 500,000,000 columns span 50 degrees, from 3.95 to 53.95 E.
    // The longitudes stay ordinary, which leaves the size as the ground for refusal.
    folder.Write("input.vrt", Vrt("model.tif", true, 500'000'000, "3.95,1e-7,0,50.35,0,-0.1"));
    folder.Write("Undix.INI", kOlderConfig);
    RunControl control;
    // 128 x 2^20 bytes are 0.125 GiB, which agrees with the 0.1 GiB in the message. The 14.4 GiB
    // for a row come to about 31 bytes for each of its 500,000,000 nodes.
    control.limits.dataBytes = 128LL << 20;
    CapturedRun run = testing_support::RunProgramControlled(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
        {"--source", "Raster grid", "--file", "input.vrt"}, control);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("has 500000000 x 4 nodes (2000000000): one row of it would take "
                           "14.4 GiB of memory, and only 0.1 GiB are available."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
    // The list is exact and holds just the inputs, so it also shows that no model.UDM or temporary
    // file was left.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Undix.INI", "input.vrt", "model.tif"}));
}

// An ESRI ASCII grid cut short or with a word for a value, whose reader in
// GDAL gives 0 for either in silence: refused, naming the row, at once,
// also when a side file states its statistics (the rows are then read from
// the south first); the older model and Undix.INI stay as they were.
TEST(RasterImportProgram, ATextGridCutShortOrSpoiltIsRefusedWithItsRow) {
    // The header already holds row 1 of the values, so the text of a case starts at row 2 and its
    // second line is row 3, as the messages count them.
    const std::string header =
        "ncols 4\nnrows 3\nxllcorner 4.0\nyllcorner 50.0\ncellsize 0.1\nNODATA_value -9999\n"
        "41.0 41.1 41.2 41.3\n";
    const std::string statistics =
        "<PAMDataset><PAMRasterBand band=\"1\"><Metadata>"
        "<MDI key=\"STATISTICS_MINIMUM\">40</MDI><MDI key=\"STATISTICS_MAXIMUM\">42</MDI>"
        "</Metadata></PAMRasterBand></PAMDataset>";
    // Every case spoils one thing in a grid of 3 rows of 4. "4O.1" has the letter O in place of a
    // zero, so a reader that stops at the first character that is no digit would take it for 4.
    const struct {
        const char* what;
        std::string rows;
        std::string cause;
    } cases[] = {
        {"a last value missing", "40.0 40.1 40.2 40.3\n42 42 42\n",
         "The raster file model.asc ends in row 3 of its 3, after 3 of its 4 values: a grid cut "
         "short cannot be read."},
        {"a last row missing", "40.0 40.1 40.2 40.3\n",
         "The raster file model.asc ends in row 3 of its 3, after 0 of its 4 values"},
        {"a word for the last value", "40.0 40.1 40.2 40.3\n42 42 42 abc\n",
         "Row 3 of the raster file model.asc holds \"abc\" where a number belongs: the grid "
         "cannot be read."},
        {"a word within", "40.0 4O.1 40.2 40.3\n42 42 42 42\n",
         "Row 2 of the raster file model.asc holds \"4O.1\" where a number belongs"},
        {"a value too many", "40.0 40.1 40.2 40.3\n42 42 42 42 42\n",
         "The raster file model.asc holds more values than its 3 rows of 4."},
    };
    for (const auto& c : cases) {
        // Runs each case without and with the statistics, and expects the same message from both:
        // the row named must not depend on the order in which the rows are read.
        for (bool stated : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (stated ? ", statistics stated" : ""));
            TempFolder folder;
            folder.Write("model.asc", header + c.rows);
            if (stated) folder.Write("model.asc.aux.xml", statistics);
            folder.Write("model.UDM", kOlderModel);
            folder.Write("Undix.INI", kOlderConfig);
            const std::vector<std::string> before = folder.Names();
            CapturedRun run = testing_support::RunProgramWithArguments(
                folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
                {"--source", "Raster grid", "--file", "model.asc", "--output", "model.UDM",
                 "--overwrite"});
            EXPECT_EQ(run.exitStatus, 1) << run.err;
            EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
            EXPECT_EQ(folder.Read("model.UDM"), kOlderModel);
            EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
            EXPECT_EQ(folder.Names(), before);
        }
    }
    // The same grid whole is read, its values as written.
    TempFolder folder;
    // Shows that the refusals above come from the spoilt rows and not from the format. The corner
    // is at 4.0 E, 50.0 N, so the nodes lie half a cell inside it: the last value of row 3 is at
    // 4.0 + 3.5 x 0.1 = 4.35 E, 50.05 N, where the calculator must find 42.5.
    folder.Write("model.asc", header + "40.0 40.1 40.2 40.3\n42 42 42 42.5\n");
    CapturedRun run = testing_support::RunProgramWithArguments(
        folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
        {"--source", "Raster grid", "--file", "model.asc"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::vector<double> values = testing_support::CalculatorAt(
        folder, UNDIX_PROGRAM,
        testing_support::CalculatorLine(50.05 * kRadiansPerDegree, 4.35 * kRadiansPerDegree));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 42.5, 0.0005);
}

// A GeoTIFF of one 8192 x 8192 DEFLATE tile (a few hundred bytes) would take
// 256 MiB to read its first row: refused from its header, before any read;
// a tile of 2048 x 2048 (16 MiB) is read, within 320 MB of writable memory.
TEST(RasterImportProgram, ABlockLargerThanTheBoundIsRefusedFromTheHeader) {
    if (testing_support::kAddressSanitizerBuild) {
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
    }
    // At 4 bytes a pixel, 8192 x 8192 pixels take 256 MiB, four times the bound of 64 MiB, while
    // 2048 x 2048 take 16 MiB and give 4,194,304 points.
    const struct {
        int size;
        int exitStatus;
        std::string said;
    } cases[] = {
        {8192, 1,
         "The raster file model.tif stores its values in blocks of 8192 x 8192 "
         "pixels (256 MiB each), which GDAL reads whole: the import reads blocks of 64 MiB at "
         "most."},
        {2048, 0, "Number of points: 4194304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TempFolder folder;
        testing_support::WriteOneTileGeoTiff(folder.File("model.tif"), c.size);
        folder.Write("Undix.INI", kOlderConfig);
        RunControl control;
        // 320 MiB would hold a single block of 256 MiB, so this limit alone does not account for
        // the refusal of the large tile; the expected message asks for the bound itself.
        control.limits.dataBytes = 320LL << 20;
        CapturedRun run = testing_support::RunProgramControlled(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
            {"--source", "Raster grid", "--file", "model.tif", "--overwrite"}, control);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        // Refusals are written to standard error and the count of points to standard output.
        // Searching the two joined lets one table serve both outcomes.
        EXPECT_NE((run.err + run.out).find(c.said), std::string::npos) << run.err;
        // A run that succeeds writes its own Undix.INI, so the older one is expected only after a
        // refusal.
        if (c.exitStatus != 0) {
            EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
        }
    }
}

// A compressed stream is read forward only: a raster inside one that stores
// its rows from the north (read from the south for the model) is refused at
// once with the reason, the older files as they were; one stored from the
// south is read.
TEST(RasterImportProgram, ACompressedStreamIsReadInItsStoredOrderOrRefused) {
    RasterFile northUp, southUp;
    // A positive row step from 49.95 makes row 0 the southernmost, at 50.0 N, and row 3 the one at
    // 50.3 N. The nodes are those of the default raster, stored in the opposite order.
    southUp.transform = {3.95, 0.1, 0, 49.95, 0, 0.1};
    const struct {
        const char* what;
        const RasterFile& raster;
        // Two names for one file: `stored` is for this process, which does not run in the folder
        // and needs its path in place of {}, and `named` is relative, for the import, which does.
        std::string stored, named;
        int exitStatus;
        std::string said;
    } cases[] = {
        {"north-up in gzip", northUp, "/vsigzip/{}model.tif.gz", "/vsigzip/model.tif.gz", 1,
         "The raster file /vsigzip/model.tif.gz is read through GDAL's /vsigzip/, a compressed "
         "stream read forward only, and stores its rows from the north"},
        {"north-up in zip", northUp, "/vsizip/{}model.zip/model.tif",
         "/vsizip/model.zip/model.tif", 1, "is read through GDAL's /vsizip/"},
        {"south-up in gzip", southUp, "/vsigzip/{}model.tif.gz", "/vsigzip/model.tif.gz", 0,
         "Number of points: 20\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing_support::WriteRaster(folder.File("plain.tif"), c.raster);
        std::string stored = c.stored;
        // For a folder /tmp/a the first name becomes /vsigzip//tmp/a/model.tif.gz; the double
        // slash is what makes the path after the prefix absolute. Every `stored` needs its {}, as
        // replace throws when find has found nothing.
        stored.replace(stored.find("{}"), 2, folder.Path().string() + "/");
        testing_support::CopyThroughGdal(folder.File("plain.tif"), stored);
        folder.Write("model.UDM", kOlderModel);
        folder.Write("Undix.INI", kOlderConfig);
        CapturedRun run = testing_support::RunProgramWithArguments(
            folder.Path().string(), BRIVANE_IMPORT_PROGRAM,
            {"--source", "Raster grid", "--file", c.named, "--output", "model.UDM",
             "--overwrite"});
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        EXPECT_NE((run.err + run.out).find(c.said), std::string::npos) << run.err;
        if (c.exitStatus != 0) {
            EXPECT_EQ(folder.Read("model.UDM"), kOlderModel);
            EXPECT_EQ(folder.Read("Undix.INI"), kOlderConfig);
        }
    }
}

}  // namespace
