/*
 * Checks the reading of a binary grid: a header of 64 bytes with bounds, steps and codes, then the
 * rows of floats from north to south, each padded to whole blocks of 16. A grid is described as a
 * NorwayGrid, adjusted field by field, turned into a file image by Bytes and read through the
 * fixture class, after which nodes, offset, settings and messages are compared. Header settings
 * stay in the shared state even when the data are refused, so tests that need a known starting
 * point reset that state first. The stored fixture is checked against the same generator, and the
 * last test reads published models if they are present.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "converters.hpp"
#include "model_read.hpp"
#include "numbers.hpp"

namespace brivane {
namespace {

namespace fs = std::filesystem;

constexpr float kFiller = -88.0f;  // padding that no node may take
constexpr int kBlock = 16;
// 4 bytes for the leading integer, 6 * 8 for bounds and steps and 3 * 4 for the integers after
// them.
constexpr std::size_t kHeaderBytes = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A Norwegian binary grid as its publisher writes it.
struct NorwayGrid {
    double south = 58, north = 59, west = 5, east = 6, stepY = 0.5, stepX = 0.25;
    std::int32_t kind = 0, ellipsoid = 1;
    // Bytes takes the amount of data from these two, while the header states only bounds and
    // steps, so a test that alters one side must alter the other unless it wants a mismatch. The
    // defaults agree: (59 - 58) / 0.5 + 1 = 3 and (6 - 5) / 0.25 + 1 = 5.
    int rows = 3, columns = 5;
    std::function<float(int r, int c)> value = [](int r, int c) {
        return 40.0f + static_cast<float>(r) + 0.25f * static_cast<float>(c);
    };
    float filler = kFiller;
};

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t bits, int size) {
    // Shifting out the lowest byte first gives the same file on a host of either byte order.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
void PutInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(value), 4);
}
void PutFloat(std::vector<std::uint8_t>& bytes, float value) {
    PutLittleEndian(bytes, std::bit_cast<std::uint32_t>(value), 4);
}
void PutDouble(std::vector<std::uint8_t>& bytes, double value) {
    PutLittleEndian(bytes, std::bit_cast<std::uint64_t>(value), 8);
}

// The header, then each row north to south padded with the filler to whole
// blocks of 16 floats.
std::vector<std::uint8_t> Bytes(const NorwayGrid& grid) {
    std::vector<std::uint8_t> bytes;
    PutInt32(bytes, 777);
    for (double v : {grid.south, grid.north, grid.west, grid.east, grid.stepY, grid.stepX}) {
        PutDouble(bytes, v);
    }
    for (std::int32_t v : {grid.kind, grid.ellipsoid, 0}) PutInt32(bytes, v);
    // Integer division rounds up to the next multiple of 16: 5 gives 16, 16 stays 16 and 17 gives
    // 32.
    int padded = (grid.columns + kBlock - 1) / kBlock * kBlock;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < padded; ++c) {
            PutFloat(bytes, c < grid.columns ? grid.value(r, c) : grid.filler);
        }
    }
    return bytes;
}

// The grid of tests/fixtures/norway/model.bin: 3 rows x 20 columns (2 blocks
// per row, 12 filler floats of 0), 60.00 to 60.04 N by 0.02, 10.00 to 10.76 E
// by 0.04, geographic, WGS 1984, separations of 38.0776 to 38.7622 m
// (four decimals, the last one even, so that none lies halfway between two
// millimetres).
NorwayGrid FixtureGrid() {
    NorwayGrid grid;
    grid.south = 60.0;
    grid.north = 60.04;
    grid.west = 10.0;
    grid.east = 10.76;
    grid.stepY = 0.02;
    grid.stepX = 0.04;
    grid.rows = 3;
    grid.columns = 20;
    grid.filler = 0.0f;
    grid.value = [](int r, int c) {
        // All terms are even, which keeps the fourth decimal even. For the last node, r = 2 and c
        // = 19: 385000 + 2622 - 4224 + 28 * 3 = 383482, stored as 38.3482.
        return static_cast<float>((385000 + 138 * c - 2112 * r + 28 * ((c * r) % 7)) / 10000.0);
    };
    return grid;
}

class ConvertFileNorwayTest : public ::testing::Test, public ModelRead {
  protected:
    ConvertFileNorwayTest() : ModelRead(ConvertFileNorway, "model.bin") {}
    using ModelRead::Read;
    // On its own this overload would hide the inherited Read for raw bytes, which it calls itself;
    // the using declaration above keeps both visible.
    bool Read(const NorwayGrid& grid) { return Read(Bytes(grid)); }
};

TEST_F(ConvertFileNorwayTest, PlacesNodesRowByRowFromTheNorthWest) {
    NorwayGrid grid;  // 58 to 59 N by 0.5, 5 to 6 E by 0.25: 3 rows of 5
    std::vector<std::uint8_t> bytes = Bytes(grid);
    ASSERT_EQ(bytes.size(), kHeaderBytes + 3 * 64);
    ASSERT_TRUE(Read(bytes)) << testing::PrintToString(ui.Texts());
    ASSERT_EQ(state.dPoints.UpperBound(), 15);
    ExpectValuedNodes({{1, 5, 59, 40}, {6, 5, 58.5, 41}, {15, 6, 58, 43}});
    ExpectColumnZeroEmpty();
    EXPECT_EQ(offset, 41.5);  // midpoint of 40 and 43
    EXPECT_EQ(unitsCode, 1);
    EXPECT_TRUE(ui.messages.empty());
}

// The fewest columns a header can announce is 2: its west lies below its east.
TEST_F(ConvertFileNorwayTest, RowsTakeWholeBlocksOfSixteenAndDropTheFiller) {
    const struct { int columns, blocks; } cases[] = {{20, 2}, {32, 2}, {16, 1}, {2, 1}, {17, 2}};
    for (auto [columns, blocks] : cases) {
        SCOPED_TRACE(columns);
        NorwayGrid grid;
        grid.columns = columns;
        // The header has to announce the column count of the data, so the eastern bound moves with
        // it: 17 columns give 5 + 16 * 0.25 = 9 E.
        grid.east = grid.west + (columns - 1) * grid.stepX;
        std::vector<std::uint8_t> bytes = Bytes(grid);
        ASSERT_EQ(bytes.size(), kHeaderBytes + 3u * blocks * kBlock * 4);
        ASSERT_TRUE(Read(bytes));
        ASSERT_EQ(state.dPoints.UpperBound(), 3 * columns);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < columns; ++c) {
                EXPECT_EQ(Separation(r * columns + c + 1), grid.value(r, c)) << r << " " << c;
            }
        }
    }
}

TEST_F(ConvertFileNorwayTest, ValuesAreReadAsTheirTextWithFourDecimals) {
    // Neighbouring floats near 9999 lie about 0.001 apart, so four decimals still tell the marker
    // from the values next to it; only a text of exactly 9999.0000 means no value.
    const struct {
        float stored;
        double separation, mark;
    } cases[] = {
        {9999.0f, kNoSeparation, kExcludedMark},
        {std::nextafter(9999.0f, 0.0f), 9998.999, 0},      // text 9998.9990
        {std::nextafter(9999.0f, 10000.0f), 9999.001, 0},  // text 9999.0010
        {45.123456f, 45.1235, 0},
        // Rounded from the float's exact value, just below or above the half.
        {38.00005f, 38.0, 0},
        {2.00005f, 2.0001, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        NorwayGrid grid;
        grid.value = [&](int r, int col) { return r == 1 && col == 2 ? c.stored : 40.0f; };
        ASSERT_TRUE(Read(grid));
        EXPECT_EQ(Separation(8), c.separation);
        EXPECT_EQ(Mark(8), c.mark);
        EXPECT_EQ(Separation(7), 40.0);
    }
}

TEST_F(ConvertFileNorwayTest, NodesWithoutValueTakeNoPartInTheRange) {
    NorwayGrid grid;
    // The first row has no values and the others run from 30 to 34. Were the marker part of the
    // range, the offset would be near 5014.
    grid.value = [](int r, int c) { return r == 0 ? 9999.0f : 30.0f + static_cast<float>(c); };
    ASSERT_TRUE(Read(grid));
    EXPECT_EQ(offset, 32.0);  // 30 to 34
    EXPECT_EQ(state.sCodeFilter, "9999.0000");

    // A grid of markers only has no lowest or highest separation and is refused, whereas
    // ConvertFileLaReunion accepts one and gives it an offset of 99999.999.
    grid.value = [](int, int) { return 9999.0f; };
    EXPECT_FALSE(Read(grid)) << "no value at all";
    EXPECT_EQ(ui.Texts().back(), kCannotComputeText);
}

// The lowest separation is kept as read, the highest rounded to single
// precision: each case's offset differs when the other precision is used.
TEST_F(ConvertFileNorwayTest, KeepsTheLowestInDoubleAndTheHighestInSinglePrecision) {
    const struct {
        float first, second;
        double offset;
    } cases[] = {
        {0.0f, 40.002f, 20.0},     // a double highest would give 20.001
        {50.0f, 40.002f, 45.001},  // a single lowest would give 45.0
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.offset);
        NorwayGrid grid;
        // 40.002 as a float is about 40.0019989. In the first case half of it is just under 20.001
        // and is cut to 20.0; in the second the lowest is kept as 40.002, read from its text, so
        // (50 + 40.002) / 2 gives 45.001.
        grid.value = [&](int r, int col) { return r == 0 && col == 0 ? c.first : c.second; };
        ASSERT_TRUE(Read(grid));
        EXPECT_EQ(offset, c.offset);
    }
}

TEST_F(ConvertFileNorwayTest, WritesSettingsFromTheHeader) {
    const struct {
        std::int32_t code;
        int ellipsoid;
    } cases[] = {{1, 24}, {2, 19}, {3, 7}, {5, 11}, {0, 11}};
    for (auto c : cases) {
        SCOPED_TRACE(c.code);
        state = SharedState{};
        // Codes 1 to 3 select an ellipsoid, while 5 and 0 leave the setting alone. The 11 planted
        // before each read makes that visible, and the fresh state keeps the preceding case's
        // choice from passing for it.
        state.iEllipsoid = 11;
        NorwayGrid grid;
        grid.ellipsoid = c.code;
        ASSERT_TRUE(Read(grid));
        EXPECT_EQ(state.iEllipsoid, c.ellipsoid);
        EXPECT_EQ(state.iCoordinateType, kGeographical);
        EXPECT_EQ(state.dSpacingX, DegreesToRadians(0.25));
        EXPECT_EQ(state.dSpacingY, DegreesToRadians(0.5));
        EXPECT_EQ(state.sCodeFilter, "9999.0000");
    }
}

TEST_F(ConvertFileNorwayTest, AGridKindTakesTheHeaderInMetres) {
    // Bounds and steps again give 3 rows of 5, so the default data fit. With kind 1 neither the
    // coordinates nor the spacings are turned into radians.
    NorwayGrid grid;
    grid.kind = 1;
    grid.south = 6'500'000;
    grid.north = 6'502'000;
    grid.west = 300'000;
    grid.east = 304'000;
    grid.stepY = 1000;
    grid.stepX = 1000;
    ASSERT_TRUE(Read(grid));
    EXPECT_EQ(state.iCoordinateType, kGrid);
    EXPECT_EQ(state.dSpacingX, 1000);
    EXPECT_EQ(state.dSpacingY, 1000);
    ASSERT_EQ(state.dPoints.UpperBound(), 15);
    EXPECT_EQ(state.dPoints.At(kFieldX, 15), 304'000);
    EXPECT_EQ(state.dPoints.At(kFieldY, 15), 6'500'000);
}

TEST_F(ConvertFileNorwayTest, ShowsProgressOncePerRow) {
    ASSERT_TRUE(Read(NorwayGrid{}));  // 64 + 3 x 64 bytes
    EXPECT_EQ(ui.progressBarShown, 1);
    // Each percentage includes the row it is shown for: after the first row, 64 + 64 = 128 of 256
    // bytes is 50 %.
    EXPECT_EQ(ui.progressCaptions, (std::vector<std::string>{"50 %", "75 %", "100 %"}));
}

TEST_F(ConvertFileNorwayTest, EveryTruncationOfAValidFileIsAFormatError) {
    std::vector<std::uint8_t> bytes = Bytes(NorwayGrid{});
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ui.messages.clear();
        // The lengths cut through the header, single values and the filler, and also fall between
        // whole rows; even an empty file gets the general message.
        EXPECT_FALSE(Read(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length)));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCannotComputeText});
    }
    EXPECT_TRUE(Read(bytes));
}

// The file is exactly as long as the header announces: a longer one is not the
// grid it claims either.
TEST_F(ConvertFileNorwayTest, AFileLongerThanItsHeaderAnnouncesIsAFormatError) {
    const std::vector<std::uint8_t> valid = Bytes(NorwayGrid{});
    const struct {
        const char* what;
        std::size_t extraBytes;
    } cases[] = {{"one byte more", 1}, {"one value more", 4}, {"one row more", 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        std::vector<std::uint8_t> bytes = valid;
        // Even a whole extra row of 64 bytes is refused, so it is not enough for the data to
        // divide into complete rows.
        bytes.resize(bytes.size() + c.extraBytes, 0);
        EXPECT_FALSE(Read(bytes));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCannotComputeText});
    }
}

TEST_F(ConvertFileNorwayTest, RefusesGridsItCannotCompute) {
    // A step of 0.3 between 5 and 6 E leaves a fraction. A count of 4 columns would still take one
    // block of 16 floats, so the file length cannot reveal the error and the fraction itself must
    // be refused.
    const struct {
        const char* what;
        std::function<void(NorwayGrid&)> change;
    } cases[] = {
        {"zero longitude step", [](NorwayGrid& g) { g.stepX = 0; }},
        {"zero latitude step", [](NorwayGrid& g) { g.stepY = 0; }},
        {"north below south", [](NorwayGrid& g) { g.north = 57; }},
        {"more than 32767 columns", [](NorwayGrid& g) { g.stepX = 1e-5; }},
        {"no number", [](NorwayGrid& g) { g.east = std::nan(""); }},
        {"infinite south", [](NorwayGrid& g) { g.south = -kInfinity; }},
        {"infinite north", [](NorwayGrid& g) { g.north = kInfinity; }},
        {"infinite west", [](NorwayGrid& g) { g.west = -kInfinity; }},
        {"infinite latitude step", [](NorwayGrid& g) { g.stepY = kInfinity; }},
        {"longitude step not a number", [](NorwayGrid& g) { g.stepX = std::nan(""); }},
        {"negative longitude step from east to west",
         [](NorwayGrid& g) {
             // Both signs flip together, so -1 / -0.25 still gives 4 steps and 5 columns; the
             // count alone would pass, and the direction has to be refused.
             std::swap(g.west, g.east);
             g.stepX = -0.25;
         }},
        {"negative latitude step from north to south",
         [](NorwayGrid& g) {
             std::swap(g.south, g.north);
             g.stepY = -0.5;
         }},
        {"south equal to north, a single row",
         [](NorwayGrid& g) {
             // The data shrink to the single row between equal bounds, so the file length is
             // consistent and cannot be the reason for the refusal.
             g.north = g.south;
             g.rows = 1;
         }},
        {"west equal to east, a single column",
         [](NorwayGrid& g) {
             g.east = g.west;
             g.columns = 1;
         }},
        {"3.33 steps between west and east", [](NorwayGrid& g) { g.stepX = 0.3; }},
        {"2.2 steps between south and north", [](NorwayGrid& g) { g.stepY = 1.0 / 2.2; }},
        {"no node with a value", [](NorwayGrid& g) { g.value = [](int, int) { return 9999.0f; }; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        NorwayGrid grid;
        c.change(grid);
        EXPECT_FALSE(Read(grid));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCannotComputeText});
    }
}

TEST_F(ConvertFileNorwayTest, ConvertsARangeWhoseEndsSumToZero) {
    // The three ranges have a midpoint of 0, which is a valid offset and not a sign of missing
    // values. In the second, column 0 holds the lowest and the rest of row 0 the highest.
    const std::pair<const char*, std::function<float(int, int)>> cases[] = {
        {"-5 and 5", [](int r, int) { return r == 0 ? -5.0f : 5.0f; }},
        {"-7.5 to 7.5", [](int r, int c) { return c == 0   ? -7.5f
                                                  : r == 0 ? 7.5f
                                                           : 0.25f; }},
        {"all zeros", [](int, int) { return 0.0f; }},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        ui.messages.clear();
        NorwayGrid grid;
        grid.value = value;
        ASSERT_TRUE(Read(grid));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(unitsCode, 1);
    }
}

TEST_F(ConvertFileNorwayTest, KeepsTheHeaderSettingsWhenTheDataFails) {
    NorwayGrid grid;
    grid.stepX = 0;
    grid.ellipsoid = 2;
    // The zero step fails the read only after the settings have been stored: the X spacing is then
    // 0 and code 2 has already become 19.
    EXPECT_FALSE(Read(grid));
    EXPECT_EQ(state.dSpacingX, 0);
    EXPECT_EQ(state.dSpacingY, DegreesToRadians(0.5));
    EXPECT_EQ(state.iEllipsoid, 19);
    EXPECT_EQ(state.iCoordinateType, kGeographical);
}

TEST_F(ConvertFileNorwayTest, NamesTheFileItCannotOpen) {
    std::string missing = folder.File("missing.bin");
    EXPECT_FALSE(ReadPath(missing));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{CannotOpenText("ConvertFileNorway", missing)});
    EXPECT_EQ(state.sCodeFilter, "9999.0000");
}

TEST_F(ConvertFileNorwayTest, FixtureIsTheDocumentedGridAndConverts) {
    std::string path = std::string(FIXTURES) + "/norway/model.bin";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
    // Compares file and generator byte for byte, filler included, so changing the fixture means
    // changing both.
    EXPECT_EQ(stored, Bytes(FixtureGrid()));

    ASSERT_TRUE(ReadPath(path));
    ASSERT_EQ(state.dPoints.UpperBound(), 60);
    EXPECT_EQ(Separation(1), 38.5);
    EXPECT_EQ(Separation(60), 38.3482);
    // The midpoint 38.4199 is cut, not rounded, to three decimals.
    EXPECT_EQ(offset, 38.419);  // 38.0776 to 38.7622
    EXPECT_EQ(unitsCode, 1);
    EXPECT_EQ(state.iEllipsoid, 24);
    EXPECT_NEAR(state.dSpacingX, DegreesToRadians(0.04), 1e-15);
    EXPECT_NEAR(state.dSpacingY, DegreesToRadians(0.02), 1e-15);
}

// The files Kartverket publishes, when this checkout has them beside it.
TEST_F(ConvertFileNorwayTest, ConvertsThePublishedModels) {
    const struct {
        const char* file;
        long rows, columns, noValue;
        double stepY, stepX;
    } models[] = {
        {"HREF2018B_NN2000_EUREF89.bin", 711, 701, 386089, 0.02, 0.04},
        {"href2008a.bin", 801, 641, 440546, 0.025, 0.05},
    };
    fs::path published = fs::path(REALDATA) / "no";
    if (!fs::exists(published)) GTEST_SKIP() << published << " is not there";
    for (auto m : models) {
        SCOPED_TRACE(m.file);
        state = SharedState{};
        state.iEllipsoid = 11;
        ASSERT_TRUE(ReadPath((published / m.file).string()));
        ASSERT_EQ(state.dPoints.UpperBound(), m.rows * m.columns);
        EXPECT_NEAR(state.dSpacingX, DegreesToRadians(m.stepX), 1e-15);
        EXPECT_NEAR(state.dSpacingY, DegreesToRadians(m.stepY), 1e-15);
        EXPECT_EQ(state.iCoordinateType, kGeographical);
        EXPECT_EQ(state.iEllipsoid, 11) << "the files carry no ellipsoid code";
        long noValue = 0;
        for (long k = 1; k <= state.dPoints.UpperBound(); ++k) {
            double n = Separation(k);
            if (Mark(k) == kExcludedMark) {
                ++noValue;
                EXPECT_EQ(n, kNoSeparation);
            } else {
                // ASSERT ends the test at the first bad node, which spares a message for each of
                // up to half a million.
                ASSERT_TRUE(n > 10 && n < 60) << "node " << k << ": " << n;
            }
        }
        // The first model has 711 * 701 = 498411 nodes, of which 386089 lack a value, so 112322
        // are left with one.
        EXPECT_EQ(noValue, m.noValue);
        EXPECT_GT(offset, 10);
        EXPECT_LT(offset, 60);
        EXPECT_EQ(unitsCode, 1);
    }
}

}  // namespace
}  // namespace brivane
