// Reading a text file line by line, as bytes. A line ends at CR LF, CR or LF;
// the line end is not part of the line. The byte position can be read and
// set again, for readers that pass over a file twice.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brivane {

class TextFile {
  public:
    TextFile() = default;
    ~TextFile() { Close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool Open(const std::string& path);
    void Close();

    // Size of the file in bytes when it was opened.
    std::uint64_t Size() const { return size_; }
    // Bytes consumed so far (0 at the start).
    std::uint64_t Position() const { return position_; }
    void Seek(std::uint64_t position);
    bool AtEnd();

    // The next line, valid until the next call; false at the end of the file.
    bool ReadLine(std::string_view& line);
    // Reads and drops up to `count` lines.
    void SkipLines(long count);

  private:
    bool Fill();
    bool TakeLine(std::size_t length, std::size_t consumed, std::string_view& line);

    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
};

}  // namespace brivane
