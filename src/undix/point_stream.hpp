// Streaming number input and separation output for the point files. Memory
// stays bounded by the buffers, not by the number of points or the length of
// any text.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace undix {

// Bytes read or written at a time: enough that the calls cost nothing beside
// the conversions, and little to set up, as a caller may run once per point.
constexpr std::size_t kStreamBufferBytes = std::size_t{1} << 16;

// Reads decimal numbers separated by white space, as "%lf" does: an optional
// sign, digits with an optional decimal point, an optional exponent, and
// "inf" or "nan". A number ends where its conversion stops; what follows is
// examined as the next number. Text of more than 4,096 characters that reads
// as one number is no number.
class NumberReader {
  public:
    enum class Status { Number, End, NotANumber };

    explicit NumberReader(std::FILE* file);
    Status Next(double& value);
    // True when the file could not be read (as opposed to ending).
    bool Failed() const { return failed_; }

  private:
    bool Fill();
    bool SkipWhiteSpace();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false, failed_ = false;
};

// A separation as OUTPUT.USR writes it, without the line end: three
// decimals, as "%0.3lf" gives them.
std::string SeparationText(double value);

// Writes one value per line with three decimals, as "%0.3lf\n" does.
class ValueWriter {
  public:
    explicit ValueWriter(std::FILE* file);
    void Write(double value);
    // Hands everything to the file; false when any write failed.
    bool Finish();

  private:
    void Flush();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace undix
