/*
 * Checks the reader that takes numbers from a stream and the writer that puts values out with
 * three decimals. ReadAll calls the reader until it returns something other than a number and
 * keeps both the numbers and that final status, so a test can tell a clean end from text in the
 * way. The writer is compared with snprintf, line by line, over chosen and random values.
 */
#include "point_stream.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace undix {
namespace {

using testing_support::TempFolder;
using Status = NumberReader::Status;

struct ReadResult {
    std::vector<double> numbers;
    Status last;
};

ReadResult ReadAll(const std::string& text) {
    TempFolder folder;
    folder.Write("INPUT.USR", text);
    std::FILE* file = std::fopen(folder.File("INPUT.USR").c_str(), "rb");
    NumberReader reader(file);
    ReadResult result;
    double value;
    while ((result.last = reader.Next(value)) == Status::Number) result.numbers.push_back(value);
    std::fclose(file);
    return result;
}

TEST(NumberReader, ReadsNumbersAsPercentLfDoes) {
    const double inf = INFINITY;
    // No separator is needed where a new sign begins, so "1.5-2.5" holds two numbers. A number
    // ends at the first character that cannot belong to it: "0x10" gives 0 and then stops at the
    // x, and "1,5" gives 1 and stops at the comma.
    struct Case {
        std::string text;
        std::vector<double> numbers;
        Status last;
    } cases[] = {
        {"1 2\n", {1, 2}, Status::End},
        {"", {}, Status::End},
        {" \r\n\t ", {}, Status::End},
        {"  -1.5e3\t+2.25E-1\r\n\v\f3", {-1500, 0.225, 3}, Status::End},
        {".5 5. 1e5 -0", {0.5, 5, 1e5, 0}, Status::End},
        {"1.5-2.5", {1.5, -2.5}, Status::End},
        {"inf -INFINITY", {inf, -inf}, Status::End},
        {"1e400 -1e400 1e-400", {inf, -inf, 0}, Status::End},
        {"1,5 2", {1}, Status::NotANumber},
        {"1 abc", {1}, Status::NotANumber},
        {"+-5", {}, Status::NotANumber},
        {"--5", {}, Status::NotANumber},
        {"- 5", {}, Status::NotANumber},
        {"0x10", {0}, Status::NotANumber},
    };
    for (const Case& c : cases) {
        ReadResult result = ReadAll(c.text);
        // Zero and minus zero compare equal here, so the sign of a zero is not checked.
        EXPECT_EQ(result.numbers, c.numbers) << c.text;
        EXPECT_EQ(result.last, c.last) << c.text;
    }
}

TEST(NumberReader, ReadsNumbersAcrossBufferBoundaries) {
    // The fixed seed makes the text the same on each run, and its more than 3 MB make numbers fall
    // across the ends of the buffer.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    const char* separators[] = {" ", "\n", "\r\n", "\t", "  \n\n"};
    std::string text;
    std::vector<double> expected;
    char number[64];
    for (int i = 0; i < 200000; ++i) {
        double v = value(random);
        std::snprintf(number, sizeof number, i % 3 ? "%.9f" : "%+.6e", v);
        text += number;
        text += separators[i % 5];
        // The expected value is parsed from the printed text and not taken from v, because
        // printing has already rounded it.
        expected.push_back(std::strtod(number, nullptr));
    }
    // The longest number there may be, at the very end.
    text += std::string(4093, '0') + "1.5";
    // The 4093 zeros and "1.5" make 4096 characters, and no separator follows, so the number ends
    // with the file.
    expected.push_back(1.5);
    ReadResult result = ReadAll(text);
    EXPECT_EQ(result.last, Status::End);
    EXPECT_EQ(result.numbers, expected);
}

// A run of text of any length after the pairs is no number, read with a
// buffer that does not grow.
TEST(NumberReader, TextLongerThanAnyNumberIsNoNumber) {
    const std::string runs[] = {
        std::string(4094, '0') + "1.5",    // 4,097 characters of one number
        std::string(3 << 20, '\0'),        // NUL bytes, longer than the buffer
        std::string(3 << 20, '7'),         // digits, longer than the buffer
        "1." + std::string(3 << 20, '5'),  // decimals, longer than the buffer
    };
    for (const std::string& run : runs) {
        // The pair before the run must still be delivered. Failures print the size of the run,
        // since its text can be megabytes long.
        ReadResult result = ReadAll("1 2\n" + run + "\n3 4\n");
        EXPECT_EQ(result.numbers, (std::vector<double>{1, 2})) << run.size();
        EXPECT_EQ(result.last, Status::NotANumber) << run.size();
    }
}

// Where the reader's buffer ends never changes what is read: a long
// number whose exponent mark falls on the buffer's last byte, or a byte
// before or after it.
TEST(NumberReader, WhereTheBufferEndsChangesNothing) {
    constexpr std::size_t kBuffer = kStreamBufferBytes;
    struct Case {
        std::size_t zeros;
        std::vector<double> numbers;
        Status last;
    } cases[] = {
        {4000, {10}, Status::End},       // "1." 4,000 zeros "e1": a number
        {5000, {}, Status::NotANumber},  // too long for one, wherever it lies
    };
    for (const Case& c : cases) {
        const std::string number = "1." + std::string(c.zeros, '0') + "e1";
        // The text ends in "e1", so the mark is the last character but one: with 4000 zeros the
        // number has 4004 characters and the mark is at index 4002.
        const std::size_t exponentMark = number.size() - 2;
        for (std::size_t shift = 0; shift < 5; ++shift) {
            // The mark lands at byte kBuffer - 3 + shift, that is from two bytes before the
            // buffer's last byte to two after it. The sum is unsigned, so the buffer has to be
            // longer than the number.
            std::size_t start = kBuffer - 1 - exponentMark + shift - 2;
            ReadResult result = ReadAll(std::string(start, ' ') + number + "\n");
            EXPECT_EQ(result.numbers, c.numbers) << c.zeros << " zeros, shift " << shift;
            EXPECT_EQ(result.last, c.last) << c.zeros << " zeros, shift " << shift;
        }
    }
}

TEST(ValueWriter, WritesEachValueAsPercentZeroPointThreeLf) {
    // The list has awkward roundings and signs: 0.0625 is an exact tie at three decimals, and
    // -0.0004 rounds to zero but keeps its minus sign.
    std::vector<double> values = {0,    -0.0,   0.0005,  0.0015,   0.0625, -0.0004,  32767,
                                  1e20, -1e-20, 42.9419, 123.4565, 2.5e-3, -999.9995};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> any(-100, 100);
    for (int i = 0; i < 10000; ++i) values.push_back(any(random));

    TempFolder folder;
    std::FILE* file = std::fopen(folder.File("OUTPUT.USR").c_str(), "w");
    ValueWriter writer(file);
    std::string expected;
    char line[64];
    for (double v : values) {
        writer.Write(v);
        std::snprintf(line, sizeof line, "%0.3lf\n", v);
        expected += line;
    }
    // Finish comes before the stream is closed, as the writer may still hold lines that it has to
    // hand over.
    EXPECT_TRUE(writer.Finish());
    std::fclose(file);
    EXPECT_EQ(folder.ReadText("OUTPUT.USR"), expected);
}

TEST(ValueWriter, ReportsAFailedWrite) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
    ValueWriter writer(full);
    // One short line can wait in a buffer without any error, so the failure may show only when
    // Finish forces it out to the device.
    writer.Write(1.0);
    EXPECT_FALSE(writer.Finish());
    std::fclose(full);
}

}  // namespace
}  // namespace undix
