#include "point_stream.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

namespace undix {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
// Below this many unread bytes the buffer is topped up before a number.
constexpr std::size_t kLookahead = 4096;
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

NumberReader::NumberReader(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

// Keeps the unread text, making room for more, and appends what the file has.
bool NumberReader::Fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one very long word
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

// End of the word at begin_, with the whole word in the buffer.
std::size_t NumberReader::WordEnd() {
    std::size_t end = begin_;
    for (;;) {
        while (end < end_ && !IsWhiteSpace(buffer_[end])) ++end;
        if (end < end_) return end;
        std::size_t scanned = end - begin_;
        if (!Fill()) return end_;
        end = begin_ + scanned;
    }
}

NumberReader::Status NumberReader::Next(double& value) {
    if (!SkipWhiteSpace()) return Status::End;
    if (end_ - begin_ < kLookahead) Fill();
    // A number never takes in white space, so it may be parsed straight from
    // the buffer; only a number that may go on past the buffer's end, or text
    // that is no number, needs its whole word first.
    const char* start = buffer_.data() + begin_;
    const char* last = buffer_.data() + end_;
    const char* stop = ParseNumber(start, last, value);
    if (stop == nullptr || (stop == last && !atEnd_)) {
        std::size_t wordEnd = WordEnd();
        start = buffer_.data() + begin_;
        stop = ParseNumber(start, buffer_.data() + wordEnd, value);
        if (stop == nullptr) return Status::NotANumber;
    }
    begin_ += static_cast<std::size_t>(stop - start);
    return Status::Number;
}

ValueWriter::ValueWriter(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

void ValueWriter::Write(double value) {
    if (buffer_.size() - used_ < kLongestValue) Flush();
    char* first = buffer_.data() + used_;
    auto [end, error] =
        std::to_chars(first, buffer_.data() + buffer_.size(), value, std::chars_format::fixed, 3);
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
