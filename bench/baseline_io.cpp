// The floor Undix is timed against: reads the pairs of INPUT.USR as "%lf %lf"
// does and writes each first number with three decimals to OUTPUT.USR, through
// the same kind of large buffers, with no model and no interpolation.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;  // as Undix
// Room for any double with three decimals, its sign and a newline.
constexpr std::size_t kLongestLine = 320;

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Numbers separated by white space, read 64 KiB at a time.
class NumberInput {
  public:
    explicit NumberInput(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

    // False at the end of the text or at something that is not a number.
    bool Next(double& value) {
        std::size_t stop;
        for (bool more = true;; more = Refill()) {
            while (begin_ < end_ && IsSpace(buffer_[begin_])) ++begin_;
            stop = begin_;
            while (stop < end_ && !IsSpace(buffer_[stop])) ++stop;
            if (stop < end_ || !more) break;  // a whole word, or the last one
        }
        const char* first = buffer_.data() + begin_;
        const char* last = buffer_.data() + stop;
        // from_chars takes a leading "-" only.
        if (first != last && *first == '+' && ++first != last && *first == '-') return false;
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc{}) return false;
        begin_ = static_cast<std::size_t>(end - buffer_.data());
        return true;
    }

  private:
    // Moves the unread text to the front and appends more; false at the end.
    bool Refill() {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        if (end_ == buffer_.size()) return false;
        std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        end_ += got;
        return got > 0;
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
};

// One "%0.3lf" line per value, written 64 KiB at a time.
class ValueOutput {
  public:
    explicit ValueOutput(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

    void Write(double value) {
        if (buffer_.size() - used_ < kLongestLine) Flush();
        char* last = buffer_.data() + buffer_.size();
        auto [end, error] =
            std::to_chars(buffer_.data() + used_, last, value, std::chars_format::fixed, 3);
        if (error != std::errc{}) return;
        *end++ = '\n';
        used_ = static_cast<std::size_t>(end - buffer_.data());
    }

    void Flush() {
        std::fwrite(buffer_.data(), 1, used_, file_);
        used_ = 0;
    }

  private:
    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

}  // namespace

int main() {
    std::FILE* input = std::fopen("INPUT.USR", "rb");
    std::FILE* output = std::fopen("OUTPUT.USR", "w");
    if (input == nullptr || output == nullptr) {
        std::perror("baseline_io");
        return 1;
    }
    NumberInput numbers(input);
    ValueOutput values(output);
    double first, second;
    while (numbers.Next(first) && numbers.Next(second)) values.Write(first);
    values.Flush();
    std::fclose(input);
    return std::fclose(output) == 0 ? 0 : 1;
}
