/*
 * Checks what the file converters share: the offset and units code derived from a range of values,
 * the conversion of a number to a 16-bit count, and the wrapper that turns exceptions into
 * messages.
 */
#include "converter_contract.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "recording_ui.hpp"

namespace brivane {
namespace {

TEST(ComputeOffsetAndUnits, TakesTheMidpointToAThousandthAndChoosesUnits) {
    // The midpoint is cut downwards to three decimals: 49.1234 and 52.5678 give 50.8456, hence
    // 50.845, and -3.0005 and 1 give -1.00025, hence -1.001.
    const std::tuple<double, double, double, int> cases[] = {
        {49.1234, 52.5678, 50.845, 1},
        {-20.0, 60.0, 20.0, 2},
        {-3.0005, 1, -1.001, 1},  // rounded down
        {-7.5, 7.5, 0, 1},        // ends that sum to 0 are a range like any other
        {-5.0, 5.0, 0, 1},
        {0, 0, 0, 1},
    };
    for (auto [lowest, highest, expectedOffset, expectedUnits] : cases) {
        double offset = 0;
        int unitsCode = 0;
        ComputeOffsetAndUnits(lowest, highest, offset, unitsCode);
        EXPECT_DOUBLE_EQ(offset, expectedOffset) << lowest << " " << highest;
        EXPECT_EQ(unitsCode, expectedUnits) << lowest << " " << highest;
    }
}

TEST(Count16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(Count16(2.5), 2);
    EXPECT_EQ(Count16(3.5), 4);
    EXPECT_EQ(Count16(32767), 32767);
    EXPECT_THROW(Count16(32768), FormatError);
    // A negative number is refused although a signed 16-bit integer could hold it, because the
    // result is a count.
    EXPECT_THROW(Count16(-1), FormatError);
    EXPECT_THROW(Count16(std::nan("")), FormatError);
    EXPECT_THROW(Count16(INFINITY), FormatError);
}

TEST(RunConverter, ReportsFailuresWithTheConvertersName) {
    RecordingUi ui;
    EXPECT_TRUE(RunConverter(ui, "ConvertFileX", [] { return true; }));
    EXPECT_FALSE(RunConverter(ui, "ConvertFileX", []() -> bool { throw FormatError(); }));
    EXPECT_FALSE(RunConverter(ui, "ConvertFileX", []() -> bool {
        TextFile file;
        OpenConverterFile(file, "/no/such/file.txt");
        return true;
    }));
    // Three calls leave two messages, as success adds none. A FormatError gives the general text;
    // the failed opening is reported with the converter's name and the reason.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{
                              "Unable to compute the selected file",
                              "Unhandler Error in ConvertFileX\r\nThe file /no/such/file.txt "
                              "cannot be opened."}));
}

// Memory the converter cannot have is told by its caller, which knows the
// file; the converter reports nothing of its own.
TEST(RunConverter, LetsOutOfMemoryPassToItsCaller) {
    RecordingUi ui;
    EXPECT_THROW(RunConverter(ui, "ConvertFileX", []() -> bool { throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace brivane
