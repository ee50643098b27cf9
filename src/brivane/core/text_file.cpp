#include "text_file.hpp"

#include <algorithm>

#include "file_access.hpp"

namespace brivane {

namespace {
constexpr std::size_t kChunk = std::size_t{1} << 16;
}

bool TextFile::Open(const std::string& path) {
    Close();
    file_ = platform::OpenRegularFile(path);
    if (file_ == nullptr) return false;
    size_ = platform::LengthOf(file_).value_or(0);
    buffer_.resize(kChunk);
    Seek(0);
    return true;
}

void TextFile::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void TextFile::Seek(std::uint64_t position) {
    position_ = position;
    begin_ = end_ = 0;
    eof_ = !platform::SeekTo(file_, position);
}

// Keeps the unread bytes and appends what the file has; false at its end.
bool TextFile::Fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a very long line
    std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += got;
    eof_ = got == 0;
    return got > 0;
}

bool TextFile::AtEnd() {
    return begin_ == end_ && !Fill();
}

bool TextFile::ReadLine(std::string_view& line) {
    if (AtEnd()) return false;
    std::size_t stop = 0;  // from begin_: the bytes before it hold no line end
    for (;;) {
        const char* first = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        while (stop < available && first[stop] != '\r' && first[stop] != '\n') ++stop;
        // Without a line end in the buffer, or with a CR that may be the first
        // half of a CR LF, the line is known only after the next chunk.
        bool needMore = stop == available || (first[stop] == '\r' && stop + 1 == available);
        if (needMore && Fill()) continue;
        if (stop == available) return TakeLine(stop, stop, line);  // last line, no line end
        std::size_t consumed = stop + 1;
        if (first[stop] == '\r' && consumed < available && first[consumed] == '\n') ++consumed;
        return TakeLine(stop, consumed, line);
    }
}

bool TextFile::TakeLine(std::size_t length, std::size_t consumed, std::string_view& line) {
    line = std::string_view(buffer_.data() + begin_, length);
    begin_ += consumed;
    position_ += consumed;
    return true;
}

void TextFile::SkipLines(long count) {
    std::string_view ignored;
    for (long i = 0; i < count && ReadLine(ignored); ++i) {
    }
}

}  // namespace brivane
