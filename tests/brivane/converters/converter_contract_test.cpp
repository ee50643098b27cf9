#include "converter_contract.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "recording_ui.hpp"

namespace brivane {
namespace {

TEST(ComputeOffsetAndUnits, TakesTheMidpointToAThousandthAndChoosesUnits) {
    OffsetAndUnits small = ComputeOffsetAndUnits(49.1234, 52.5678);
    EXPECT_DOUBLE_EQ(small.offset, 50.845);
    EXPECT_EQ(small.unitsCode, 1);
    OffsetAndUnits wide = ComputeOffsetAndUnits(-20.0, 60.0);
    EXPECT_DOUBLE_EQ(wide.offset, 20.0);
    EXPECT_EQ(wide.unitsCode, 2);
    EXPECT_DOUBLE_EQ(ComputeOffsetAndUnits(-3.0005, 1).offset, -1.001) << "rounded down";
    EXPECT_THROW(ComputeOffsetAndUnits(-5.0, 5.0), FormatError);
    EXPECT_THROW(ComputeOffsetAndUnits(999999.9, -999999.9), FormatError) << "nothing read";
}

TEST(Count16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(Count16(2.5), 2);
    EXPECT_EQ(Count16(3.5), 4);
    EXPECT_EQ(Count16(32767), 32767);
    EXPECT_THROW(Count16(32768), FormatError);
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
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{
                              "Unable to compute the selected file",
                              "Unhandler Error in ConvertFileX\r\nThe file /no/such/file.txt "
                              "cannot be opened."}));
}

}  // namespace
}  // namespace brivane
