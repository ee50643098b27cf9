/*
 * Checks how a model file's bytes become a ModelGrid, or else a ModelRefusal, and which report
 * code each refusal leads to. The tests start from a small valid grid model, change a few of its
 * fields, turn it into bytes and pass them to Load, which writes a real file, calls LoadModel on
 * it and maps the refusal with ReportCodeFor. Refusals are compared as well as codes, because
 * several reasons share kModelUnreadable and the code alone would not show which check fired. The
 * last tests look at the refusal texts and codes without loading a file.
 */
#include "model_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <set>
#include <string>

#include "model_bytes.hpp"
#include "report_codes.hpp"
#include "temp_folder.hpp"

namespace undix {
namespace {

using testing_support::ModelBytes;
using testing_support::TempFolder;

// A grid model of 2 rows x 3 columns.
ModelBytes SmallGrid() {
    // The limits agree with the values: 100 to 110 by 10 gives 2 rows, 200 to 220 by 10 gives 3
    // columns, and 2 x 3 is the six values listed. The negative last value shows that the values
    // are read as signed and to the end.
    ModelBytes model;
    model.rowMin = 100, model.columnMin = 200, model.rowMax = 110, model.columnMax = 220;
    model.rowSpacing = 10, model.columnSpacing = 10;
    model.columns = 3;
    model.values = {1, 2, 3, 4, 5, -6};
    return model;
}

// The report code of loading `bytes`; `refusal` tells why.
int Load(const std::vector<std::uint8_t>& bytes, ModelGrid& model, ModelRefusal& refusal) {
    // The folder object ends with this function while callers still read the model's values, so a
    // loaded model must not need its path again.
    TempFolder folder;
    folder.Write("MODEL.UDM", bytes);
    refusal = LoadModel(folder.File("MODEL.UDM"), model);
    return ReportCodeFor(refusal);
}

int Load(const std::vector<std::uint8_t>& bytes, ModelGrid& model) {
    ModelRefusal refusal;
    return Load(bytes, model, refusal);
}

TEST(LoadModel, ReadsAGridModelWithoutHeaderArea) {
    std::vector<std::uint8_t> bytes = SmallGrid().Bytes();
    ASSERT_EQ(bytes.size(), 125u);  // offset 2, body 48, grid 48, 13 + 12 values + 2
    ModelGrid model;
    ASSERT_EQ(Load(bytes, model), 0);
    EXPECT_EQ(model.kind, CoordinateKind::Grid);
    EXPECT_EQ(model.limite.rowMin, 100);
    EXPECT_EQ(model.limite.rowMax, 110);
    EXPECT_EQ(model.limite.columnMin, 200);
    EXPECT_EQ(model.limite.columnMax, 220);
    EXPECT_EQ(model.divisor, 1000);
    EXPECT_EQ(model.columns, 3u);
    // Six values over three columns make two rows.
    EXPECT_EQ(model.Rows(), 2u);
    EXPECT_EQ(model.values, (std::vector<std::int16_t>{1, 2, 3, 4, 5, -6}));
}

TEST(LoadModel, ReadsAGeodeticModelAfterAHeaderArea) {
    ModelBytes bytes = SmallGrid();
    // Bit 0 selects the geodetic block, and a body at 64 leaves 62 bytes after the two-byte offset
    // for the header text, which the loader has to skip.
    bytes.flags = 0x01;
    bytes.bodyOffset = 64;
    bytes.headerText = "any header text";
    // Both spacings are exact in binary, so they can be compared for equality.
    bytes.rowSpacing = 0.25, bytes.columnSpacing = 0.5;
    ModelGrid model;
    ASSERT_EQ(Load(bytes.Bytes(), model), 0);
    EXPECT_EQ(model.kind, CoordinateKind::Geodetic);
    EXPECT_EQ(model.limite.rowMax, 110);
    EXPECT_EQ(model.rowSpacing, 0.25);
    EXPECT_EQ(model.columnSpacing, 0.5);
    // The last value comes out right only when the values are looked for after the geodetic block
    // and not where the grid block would have ended.
    EXPECT_EQ(model.values.back(), -6);
}

TEST(LoadModel, FlagsChooseTheBlockByBitsZeroAndOne) {
    const std::pair<std::uint8_t, CoordinateKind> cases[] = {
        {0x01, CoordinateKind::Geodetic},
        {0x03, CoordinateKind::Geodetic},
        {0x7A, CoordinateKind::Grid},  // bits 3 to 6 besides bit 1
        {0x02, CoordinateKind::Grid},
    };
    // Bit 0 decides first: 0x03 has both bits set and is still geodetic. Bit 1 counts only when
    // bit 0 is clear, and the higher bits change nothing.
    for (auto [flags, kind] : cases) {
        ModelBytes bytes = SmallGrid();
        bytes.flags = flags;
        ModelGrid model;
        // Without the conversion to int the flags would be printed as a character.
        ASSERT_EQ(Load(bytes.Bytes(), model), 0) << int{flags};
        EXPECT_EQ(model.kind, kind) << int{flags};
        EXPECT_EQ(model.limite.columnMax, 220) << int{flags};
    }
}

TEST(LoadModel, UnitsCodesGiveTheirDivisors) {
    // The divisor turns a stored integer into metres: a stored 1500 stands for 1.5 with code 1,
    // for 15 with code 2 and for 1500 with code 4.
    const std::pair<std::uint8_t, std::int32_t> cases[] = {{1, 1000}, {2, 100}, {4, 1}};
    for (auto [septype, divisor] : cases) {
        ModelBytes bytes = SmallGrid();
        bytes.septype = septype;
        ModelGrid model;
        ASSERT_EQ(Load(bytes.Bytes(), model), 0);
        EXPECT_EQ(model.divisor, divisor);
    }
}

TEST(LoadModel, AcceptsAnyChecksum) {
    ModelBytes bytes = SmallGrid();
    // A checksum that does not match the values is no reason to refuse a model, although its two
    // bytes must be present, as the truncation test shows.
    bytes.checksum = 0xBEEF;
    ModelGrid model;
    EXPECT_EQ(Load(bytes.Bytes(), model), 0);
}

TEST(LoadModel, NeitherBlockEndsTheRunSilently) {
    ModelBytes bytes = SmallGrid();
    // 0x7C is 0111 1100 in binary: bits 0 and 1 are both clear, so no block is chosen whatever the
    // other bits say.
    bytes.flags = 0x7C;
    ModelGrid model;
    ModelRefusal refusal;
    EXPECT_EQ(Load(bytes.Bytes(), model, refusal), kNoCoordinateBlock);
    EXPECT_EQ(refusal, ModelRefusal::NoCoordinateBlock);
}

TEST(LoadModel, RefusesModelsItCannotServe) {
    // A case is one change to a fresh valid model, so the expected refusal can come only from that
    // change. The changes are plain function pointers, which is why the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*change)(ModelBytes&);
        ModelRefusal refusal;
    };
    // With a count of 7 the values need 14 bytes, exactly what the six values and the checksum
    // occupy together, so the refusal shows that room for the checksum is demanded too. The huge
    // count would need about 8.6 GB from a file of 125 bytes.
    const Case cases[] = {
        {"bad magic", [](ModelBytes& m) { m.magic = 0x9CAF; }, ModelRefusal::BadMagic},
        {"units code 3", [](ModelBytes& m) { m.septype = 3; }, ModelRefusal::UnknownUnitsCode},
        {"units code 0", [](ModelBytes& m) { m.septype = 0; }, ModelRefusal::UnknownUnitsCode},
        {"no columns", [](ModelBytes& m) { m.columns = 0; }, ModelRefusal::NoColumns},
        {"fewer values than columns", [](ModelBytes& m) { m.columns = 7; },
         ModelRefusal::FewerValuesThanColumns},
        {"zero spacing", [](ModelBytes& m) { m.rowSpacing = 0; }, ModelRefusal::UnusableSpacing},
        {"negative spacing", [](ModelBytes& m) { m.columnSpacing = -1; },
         ModelRefusal::UnusableSpacing},
        {"spacing not a number", [](ModelBytes& m) { m.columnSpacing = std::nan(""); },
         ModelRefusal::UnusableSpacing},
        {"body beyond the end", [](ModelBytes& m) { m.bodyOffset = 60000; },
         ModelRefusal::HeaderCut},
        {"count beyond the values", [](ModelBytes& m) { m.count = 7; }, ModelRefusal::ValuesCut},
        {"huge count, small file", [](ModelBytes& m) { m.count = 0xFFFFFFFF; },
         ModelRefusal::ValuesCut},
    };
    for (const Case& c : cases) {
        ModelBytes bytes = SmallGrid();
        c.change(bytes);
        std::vector<std::uint8_t> file = bytes.Bytes();
        // The file is cut to 200 bytes so that the body offset of 60000 really points past its
        // end.
        if (bytes.bodyOffset == 60000) file.resize(200);
        ModelGrid model;
        ModelRefusal refusal;
        EXPECT_EQ(Load(file, model, refusal), kModelUnreadable) << c.what;
        EXPECT_EQ(refusal, c.refusal) << c.what;
    }
}

// Header values that would make the calculator write no number (nan, inf) or
// address cells no 32-bit index reaches.
TEST(LoadModel, RefusesHeadersWithoutFiniteUsableNumbers) {
    struct Case {
        const char* what;
        void (*change)(ModelBytes&);
        ModelRefusal refusal;
    };
    // The cell limits are exceeded by the extent over the spacing: 10 / 1e-9 is 1e10 rows, far
    // above 2^31, and 1e308 - (-1e308) is already infinite as a double. The ellipsoid cases also
    // switch the flags to the geodetic block, which is the one that carries an ellipsoid.
    const Case cases[] = {
        {"base value nan", [](ModelBytes& m) { m.basevalue = NAN; },
         ModelRefusal::NonFiniteBaseValue},
        {"base value inf", [](ModelBytes& m) { m.basevalue = -INFINITY; },
         ModelRefusal::NonFiniteBaseValue},
        {"row minimum nan", [](ModelBytes& m) { m.rowMin = std::nan(""); },
         ModelRefusal::NonFiniteLimit},
        {"column minimum -inf", [](ModelBytes& m) { m.columnMin = -INFINITY; },
         ModelRefusal::NonFiniteLimit},
        {"row maximum inf", [](ModelBytes& m) { m.rowMax = INFINITY; },
         ModelRefusal::NonFiniteLimit},
        {"column maximum nan", [](ModelBytes& m) { m.columnMax = std::nan(""); },
         ModelRefusal::NonFiniteLimit},
        {"row spacing inf", [](ModelBytes& m) { m.rowSpacing = INFINITY; },
         ModelRefusal::UnusableSpacing},
        {"row spacing too small for the extent", [](ModelBytes& m) { m.rowSpacing = 1e-9; },
         ModelRefusal::TooManyCells},
        {"column spacing too small for the extent", [](ModelBytes& m) { m.columnSpacing = 1e-300; },
         ModelRefusal::TooManyCells},
        {"extent beyond any double", [](ModelBytes& m) { m.rowMin = -1e308, m.rowMax = 1e308; },
         ModelRefusal::TooManyCells},
        {"semi-major axis nan",
         [](ModelBytes& m) { m.flags = 0x01, m.semiMajorAxis = std::nan(""); },
         ModelRefusal::NonFiniteEllipsoid},
        {"flattening inf", [](ModelBytes& m) { m.flags = 0x01, m.flattening = INFINITY; },
         ModelRefusal::NonFiniteEllipsoid},
    };
    for (const Case& c : cases) {
        ModelBytes bytes = SmallGrid();
        c.change(bytes);
        ModelGrid model;
        ModelRefusal refusal;
        EXPECT_EQ(Load(bytes.Bytes(), model, refusal), kModelUnreadable) << c.what;
        EXPECT_EQ(refusal, c.refusal) << c.what;
    }
}

TEST(LoadModel, KeepsModelsWhoseCellsFitTheIndex) {
    ModelBytes bytes = SmallGrid();
    // The model still holds only six values, so the limit on cells is tested against the extent in
    // the header and not against the nodes present.
    bytes.rowMin = 0, bytes.rowMax = 2e9, bytes.rowSpacing = 1;  // 2e9 cells: below 2^31
    ModelGrid model;
    EXPECT_EQ(Load(bytes.Bytes(), model), 0);
}

TEST(LoadModel, EveryTruncatedLengthIsUnreadable) {
    // Two layouts are cut: the grid block with the body right after the offset, and the geodetic
    // block behind a header area that ends at byte 20.
    for (ModelBytes bytes : {SmallGrid(), [] {
                                 ModelBytes geodetic = SmallGrid();
                                 geodetic.flags = 0x01;
                                 geodetic.bodyOffset = 20;
                                 return geodetic;
                             }()}) {
        std::vector<std::uint8_t> whole = bytes.Bytes();
        // The values and the checksum take the last bytes of the file.
        const std::size_t valuesStart = whole.size() - 2 * bytes.values.size() - 2;
        // For the grid model of 125 bytes the values start at 125 - 12 - 2 = 111. Lengths 0 to 110
        // must report a cut header and 111 to 124 cut values; the last two of these lack only
        // checksum bytes.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + length);
            ModelGrid model;
            ModelRefusal refusal;
            EXPECT_EQ(Load(cut, model, refusal), kModelUnreadable) << "length " << length;
            EXPECT_EQ(refusal,
                      length < valuesStart ? ModelRefusal::HeaderCut : ModelRefusal::ValuesCut)
                << "length " << length;
        }
    }
}

TEST(LoadModel, MissingFileOrFolderCannotBeOpened) {
    TempFolder folder;
    ModelGrid model;
    // The closing slash makes the second path name the folder itself, which exists but is no file.
    for (const std::string& path : {folder.File("NONE.UDM"), folder.Path().string() + "/"}) {
        ModelRefusal refusal = LoadModel(path, model);
        EXPECT_EQ(refusal, ModelRefusal::NotOpened) << path;
        EXPECT_EQ(ReportCodeFor(refusal), kModelNotOpened) << path;
    }
}

#ifndef _WIN32
// A pipe would make the loader wait for a writer for ever.
TEST(LoadModel, OnlyARegularFileIsOpened) {
    TempFolder folder;
    // Mode 0600 lets the owner open the pipe, so the refusal cannot come from missing permissions.
    ASSERT_EQ(mkfifo(folder.File("PIPE.UDM").c_str(), 0600), 0);
    ModelGrid model;
    EXPECT_EQ(LoadModel(folder.File("PIPE.UDM"), model), ModelRefusal::NotOpened);
    // This device opens at once and reads as empty, so without a check of the file type it would
    // be reported as a cut header instead.
    EXPECT_EQ(LoadModel("/dev/null", model), ModelRefusal::NotOpened);
}
#endif

TEST(ModelRefusal, EveryReasonHasItsOwnDescription) {
    const ModelRefusal reasons[] = {
        ModelRefusal::None,
        ModelRefusal::NotOpened,
        ModelRefusal::NoCoordinateBlock,
        ModelRefusal::HeaderCut,
        ModelRefusal::BadMagic,
        ModelRefusal::UnknownUnitsCode,
        ModelRefusal::NoColumns,
        ModelRefusal::FewerValuesThanColumns,
        ModelRefusal::UnusableSpacing,
        ModelRefusal::ValuesCut,
        ModelRefusal::NonFiniteEllipsoid,
        ModelRefusal::NonFiniteLimit,
        ModelRefusal::TooManyCells,
        ModelRefusal::NonFiniteBaseValue,
        ModelRefusal::OutOfMemory,
    };
    std::set<std::string> texts;
    // The set drops equal texts, so its size matches the list only when no two reasons share a
    // description. A new reason has to be added to the list by hand to be covered.
    for (ModelRefusal reason : reasons) texts.insert(Describe(reason));
    EXPECT_EQ(texts.size(), std::size(reasons));
    for (const std::string& text : texts) EXPECT_FALSE(text.empty());
    EXPECT_STREQ(Describe(ModelRefusal::BadMagic), "the magic number is not 0x9CAE");
}

// A code of 0 means the model was loaded; running out of memory is reported like a malformed file.
TEST(ModelRefusal, OnlyOpeningAndTheMissingBlockHaveReportsOfTheirOwn) {
    EXPECT_EQ(ReportCodeFor(ModelRefusal::None), 0);
    EXPECT_EQ(ReportCodeFor(ModelRefusal::NotOpened), kModelNotOpened);
    EXPECT_EQ(ReportCodeFor(ModelRefusal::NoCoordinateBlock), kNoCoordinateBlock);
    EXPECT_EQ(ReportCodeFor(ModelRefusal::OutOfMemory), kModelUnreadable);
    EXPECT_EQ(ReportCodeFor(ModelRefusal::HeaderCut), kModelUnreadable);
}

}  // namespace
}  // namespace undix
