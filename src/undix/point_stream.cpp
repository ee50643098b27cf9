#include "point_stream.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

namespace undix {

namespace {

// Text of a number longer than this is taken for no number.
constexpr std::size_t kLongestNumber = 4096;
// Unread bytes kept in the buffer before a number is converted (unless the
// file ends first): the longest number, and room to see that it ends there.
constexpr std::size_t kLookahead = kLongestNumber + 8;
static_assert(kStreamBufferBytes > 2 * kLookahead, "the buffer holds the lookahead and more");
// Longest text of a double with three decimals ("-" and 309 digits, ".ddd").
constexpr std::size_t kLongestValue = 320;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Converts the number at the start of [first, last); returns where the
// conversion stopped, or nullptr when no number starts there.
const char* ParseNumber(const char* first, const char* last, double& value) {
    const char* digits = first;
    if (digits != last && *digits == '+') ++digits;  // from_chars takes "-" only
    if (digits == last || (digits != first && *digits == '-')) return nullptr;
    auto [stop, error] = std::from_chars(digits, last, value);
    if (error == std::errc::invalid_argument) return nullptr;
    if (error == std::errc::result_out_of_range) {
        // Overflow and underflow give what strtod gives (+-HUGE_VAL or 0).
        value = std::strtod(std::string(digits, stop).c_str(), nullptr);
    }
    return stop;
}

}  // namespace

NumberReader::NumberReader(std::FILE* file) : file_(file), buffer_(kStreamBufferBytes) {}

// Keeps the unread text at the buffer's start and appends what the file has.
bool NumberReader::Fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += got;
    if (got == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
    }
    return got > 0;
}

bool NumberReader::SkipWhiteSpace() {
    for (;;) {
        while (begin_ < end_ && IsWhiteSpace(buffer_[begin_])) ++begin_;
        if (begin_ < end_) return true;
        if (!Fill()) return false;
    }
}

NumberReader::Status NumberReader::Next(double& value) {
    if (!SkipWhiteSpace()) return Status::End;
    while (end_ - begin_ < kLookahead && Fill()) {
    }
    // With the lookahead in the buffer, a number of any allowed length is
    // converted whole wherever the buffer ends; one that runs on past the
    // longest allowed length is no number, and the buffer never grows.
    const char* start = buffer_.data() + begin_;
    const char* stop = ParseNumber(start, buffer_.data() + end_, value);
    if (stop == nullptr || static_cast<std::size_t>(stop - start) > kLongestNumber) {
        return Status::NotANumber;
    }
    begin_ += static_cast<std::size_t>(stop - start);
    return Status::Number;
}

ValueWriter::ValueWriter(std::FILE* file) : file_(file), buffer_(kStreamBufferBytes) {}

namespace {

std::to_chars_result WriteSeparation(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed, 3);
}

}  // namespace

std::string SeparationText(double value) {
    char text[kLongestValue];
    auto [end, error] = WriteSeparation(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string();
}

void ValueWriter::Write(double value) {
    if (buffer_.size() - used_ < kLongestValue) Flush();
    char* first = buffer_.data() + used_;
    auto [end, error] = WriteSeparation(first, buffer_.data() + buffer_.size(), value);
    if (error != std::errc{}) {
        failed_ = true;
        return;
    }
    *end++ = '\n';
    used_ = static_cast<std::size_t>(end - buffer_.data());
}

void ValueWriter::Flush() {
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
    used_ = 0;
}

bool ValueWriter::Finish() {
    Flush();
    return !failed_ && std::fflush(file_) == 0;
}

}  // namespace undix
