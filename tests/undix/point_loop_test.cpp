/*
 * Checks the loop that reads coordinate pairs from one stream and writes one value per pair to
 * another. Process puts the input text into a file, runs ProcessPoints over a four-node model with
 * bilinear interpolation, closes both streams and returns the code, the point number and the
 * output. The tests vary the number of points, the text after the last good pair and whether the
 * input can be read at all.
 */
#include "point_loop.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report_codes.hpp"
#include "temp_folder.hpp"

namespace undix {
namespace {

using testing_support::TempFolder;

// A grid model of 2 x 2 nodes (easting and northing 0 to 1) holding 1, 2, 3,
// 4 metres.
ModelGrid SmallModel() {
    ModelGrid model;
    model.limite = {0, 1, 0, 1};
    model.rowSpacing = model.columnSpacing = 1;
    model.divisor = 1;
    model.columns = 2;
    model.count = 4;
    model.values = {1, 2, 3, 4};
    return model;
}

struct LoopResult {
    int code;
    long pointNumber;
    std::string output;
};

LoopResult Process(const std::string& input) {
    TempFolder folder;
    folder.Write("INPUT.USR", input);
    std::FILE* in = std::fopen(folder.File("INPUT.USR").c_str(), "rb");
    std::FILE* out = std::fopen(folder.File("OUTPUT.USR").c_str(), "w");
    LoopResult result;
    result.code = ProcessPoints(SmallModel(), InterpolateBilinear, in, out, result.pointNumber);
    // Both streams are closed before the output is read back, since text still buffered in the
    // stream would be missing from the file.
    std::fclose(in);
    std::fclose(out);
    result.output = folder.ReadText("OUTPUT.USR").value_or("");
    return result;
}

// `count` points alternating between node (0, 0), node (1, 1) and a point
// outside.
std::string Points(int count, std::string* expected) {
    // Node (1, 1) is the last of the four values, hence 4.000. The point outside still gets a
    // line, 32767.000, so that output lines stay in step with input pairs.
    const char* pairs[] = {"0 0\n", "1 1\n", "5 5\n"};
    const char* values[] = {"1.000\n", "4.000\n", "32767.000\n"};
    std::string input;
    for (int i = 0; i < count; ++i) {
        input += pairs[i % 3];
        *expected += values[i % 3];
    }
    return input;
}

TEST(ProcessPoints, WritesEveryPointWhateverTheCount) {
    // The counts lie on and around multiples of 64, where a loop that works in blocks could lose
    // or repeat points; 0 must give an empty output.
    for (int count : {0, 1, 63, 64, 65, 128, 129, 1000}) {
        std::string expected;
        LoopResult result = Process(Points(count, &expected));
        EXPECT_EQ(result.code, 0) << count;
        EXPECT_EQ(result.output, expected) << count;
    }
}

TEST(ProcessPoints, NamesThePointAtWhichReadingStopped) {
    // Points are counted from 1, so after 64 good pairs the failing one is point 65, whether its
    // second number is text or is missing.
    for (int good : {0, 63, 64, 65, 200}) {
        std::string ignored;
        LoopResult text = Process(Points(good, &ignored) + "1 x\n");
        EXPECT_EQ(text.code, kInputNotPairs) << good;
        EXPECT_EQ(text.pointNumber, good + 1) << good;

        LoopResult lone = Process(Points(good, &ignored) + "1");
        EXPECT_EQ(lone.code, kInputNotPairs) << good;
        EXPECT_EQ(lone.pointNumber, good + 1) << good;
    }
}

TEST(ProcessPoints, AnUnreadableInputIsNotTakenForAnEmptyOne) {
    TempFolder folder;
    std::FILE* in =
        std::fopen(folder.Path().string().c_str(), "rb");  // a folder: opens, cannot be read
    // Where a folder does open, the first read fails, and that must not pass for the end of an
    // empty file.
    if (in == nullptr) GTEST_SKIP() << "folders do not open as files here";
    std::FILE* out = std::fopen(folder.File("OUTPUT.USR").c_str(), "w");
    long pointNumber = 0;
    EXPECT_EQ(ProcessPoints(SmallModel(), InterpolateBilinear, in, out, pointNumber),
              kInputNotOpened);
    std::fclose(in);
    std::fclose(out);
}

}  // namespace
}  // namespace undix
