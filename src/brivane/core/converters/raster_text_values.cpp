#include "raster_text_values.hpp"

#include <cpl_vsi.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "converter_contract.hpp"
#include "visible_text.hpp"

namespace brivane {

namespace {

// Far longer than any number written as text.
constexpr std::size_t kLongestValue = 64;
constexpr std::size_t kChunkBytes = 1 << 16;

struct CloseFile {
    void operator()(VSILFILE* file) const { VSIFCloseL(file); }
};

// Where the header ends: ESRI's ends before the first line that starts with
// a number ("ncols 4", "NODATA_value -9999" start with a word); the ISG
// format's with its line "end_of_head".
class HeaderEnd {
  public:
    explicit HeaderEnd(bool isg) : isg_(isg) {}

    // Whether the word `word`, first of its line when `startsLine`, is still
    // the header's.
    bool InHeader(std::string_view word, bool startsLine) {
        if (!inHeader_) return false;
        if (isg_) {
            if (startsLine && word.starts_with("end_of_head")) endsWithLine_ = true;
            return true;
        }
        if (startsLine) lineIsHeader_ = std::isalpha(static_cast<unsigned char>(word[0])) != 0;
        inHeader_ = lineIsHeader_;
        return inHeader_;
    }
    // At the end of each line.
    void LineEnded() {
        if (endsWithLine_) inHeader_ = false;
    }

  private:
    bool isg_;
    bool inHeader_ = true, lineIsHeader_ = true, endsWithLine_ = false;
};

// A number as GDAL's reader takes one, whole: "-9999", "42.125", "4.2e1",
// "+1"; not "abc", "4,2", "1e999" nor a word of kLongestValue characters.
bool IsNumber(std::string_view word) {
    if (word.size() >= kLongestValue) return false;
    if (word.starts_with('+')) word.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// The values of the file counted and each checked as it is read.
class ValueCount {
  public:
    ValueCount(const std::string& path, long columns, long rows)
        : path_(path), columns_(columns), rows_(rows) {}

    void Take(std::string_view word) {
        const long row = count_ / columns_ + 1;
        if (count_ == columns_ * rows_) {
            throw std::runtime_error("The raster file " + path_ + " holds more values than its " +
                                     std::to_string(rows_) + " rows of " +
                                     std::to_string(columns_) + ".");
        }
        if (!IsNumber(word)) {
            throw std::runtime_error("Row " + std::to_string(row) + " of the raster file " + path_ +
                                     " holds \"" + VisibleText(word) +
                                     "\" where a number belongs: the grid cannot be read.");
        }
        ++count_;
    }

    void CheckComplete() const {
        if (count_ == columns_ * rows_) return;
        throw std::runtime_error("The raster file " + path_ + " ends in row " +
                                 std::to_string(count_ / columns_ + 1) + " of its " +
                                 std::to_string(rows_) + ", after " +
                                 std::to_string(count_ % columns_) + " of its " +
                                 std::to_string(columns_) +
                                 " values: a grid cut short cannot be read.");
    }

  private:
    const std::string& path_;
    long columns_, rows_, count_ = 0;
};

}  // namespace

bool HasTextValues(const std::string& driver) {
    return driver == "AAIGrid" || driver == "ISG";
}

void CheckTextValues(const std::string& path, const std::string& driver, long columns,
                     long rows, const std::function<bool()>& stopRequested) {
    std::unique_ptr<VSILFILE, CloseFile> file(VSIFOpenL(path.c_str(), "rb"));
    if (!file) throw std::runtime_error("The raster file " + path + " cannot be read again.");
    HeaderEnd header(driver == "ISG");
    ValueCount values(path, columns, rows);
    std::string chunk(kChunkBytes, '\0'), word;
    bool startsLine = true, wordStartsLine = true;
    auto endWord = [&] {
        if (!word.empty() && !header.InHeader(word, wordStartsLine)) values.Take(word);
        word.clear();
    };
    for (std::size_t got; (got = VSIFReadL(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
        if (stopRequested && stopRequested()) throw ConversionStopped();
        for (std::size_t i = 0; i < got; ++i) {
            const char c = chunk[i];
            if (c == '\n' || c == '\r' || std::isspace(static_cast<unsigned char>(c))) {
                endWord();
                if (c == '\n' || c == '\r') {
                    header.LineEnded();
                    startsLine = true;
                }
                continue;
            }
            if (word.empty()) wordStartsLine = startsLine, startsLine = false;
            if (word.size() < kLongestValue) word += c;  // longer, no number anyway
        }
    }
    endWord();
    values.CheckComplete();
}

}  // namespace brivane
