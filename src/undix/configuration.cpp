#include "configuration.hpp"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "file_access.hpp"
#include "paths.hpp"
#include "process_paths.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The first run of characters without white space; empty when there is none.
std::string_view FirstWord(std::string_view text) {
    auto start = text.find_first_not_of(kWhiteSpace);
    if (start == std::string_view::npos) return {};
    auto end = text.find_first_of(kWhiteSpace, start);
    return text.substr(start, end == std::string_view::npos ? end : end - start);
}

// The text between the first run of "=" and the next "=" (or the line end);
// nothing when the line has no "=" or nothing after it.
std::string_view ValueText(std::string_view line) {
    auto first = line.find('=');
    if (first == std::string_view::npos) return {};
    auto start = line.find_first_not_of('=', first);
    if (start == std::string_view::npos) return {};
    auto end = line.find('=', start);
    return line.substr(start, end == std::string_view::npos ? end : end - start);
}

// The target a key line fills, or nullptr when the line is not a key line.
std::string* KeyTarget(std::string_view word, Configuration& configuration) {
    if (word.starts_with("[File]")) return &configuration.modelName;
    if (word.starts_with("[Language]")) return &configuration.cLanguage;
    if (word.starts_with("[Interpolation]")) return &configuration.cInterpolation;
    return nullptr;
}

void ReadLine(std::string_view line, Configuration& configuration) {
    // Text after a NUL byte is not part of the line, as for any C string.
    line = line.substr(0, line.find('\0'));
    std::string* target = KeyTarget(FirstWord(line), configuration);
    if (target == nullptr) return;  // comment, blank or other line
    std::string_view value = FirstWord(ValueText(line));
    if (!value.empty()) target->assign(value);
}

// Cuts the file's text into lines as it arrives: a line ends at CR, LF or
// CR LF (the empty line between CR and LF is ignored like any other), and a
// UTF-8 byte-order mark before the first line is skipped. A line keeps at
// most kLongestLine bytes, so no file makes memory grow; no key, value or
// name that can be opened is that long.
class LineSplitter {
  public:
    explicit LineSplitter(Configuration& configuration) : configuration_(configuration) {}

    void Add(std::string_view text) {
        for (char c : text) {
            if (c == '\r' || c == '\n') {
                EndLine();
            } else if (line_.size() < kLongestLine) {
                line_.push_back(c);
            }
        }
    }
    void Finish() { EndLine(); }

  private:
    static constexpr std::size_t kLongestLine = 65536;
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    void EndLine() {
        std::string_view line = line_;
        if (firstLine_ && line.starts_with(kByteOrderMark))
            line.remove_prefix(kByteOrderMark.size());
        ReadLine(line, configuration_);
        firstLine_ = false;
        line_.clear();
    }

    Configuration& configuration_;
    std::string line_;
    bool firstLine_ = true;
};

}  // namespace

int ReadIniFile(const std::string& path, Configuration& configuration) {
    std::FILE* file = platform::OpenRegularFile(path);
    if (file == nullptr) return 1;
    LineSplitter lines(configuration);
    std::array<char, 4096> chunk;
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        lines.Add({chunk.data(), got});
    }
    lines.Finish();
    std::fclose(file);
    return 0;
}

int ComposePaths(const std::string& strIniFileName, WorkingPaths& paths,
                 Configuration& configuration) {
    std::optional<std::string> folder = platform::CurrentFolder();
    if (!folder) return kNoWorkingFolder;
    paths.reportPath = platform::JoinPath(*folder, "ERROR.TXT");
    if (ReadIniFile(platform::JoinPath(*folder, strIniFileName), configuration) != 0) {
        return kNoConfiguration;
    }
    paths.modelPath = platform::JoinPath(*folder, configuration.modelName);
    paths.inputPath = platform::JoinPath(*folder, "INPUT.USR");
    paths.outputPath = platform::JoinPath(*folder, "OUTPUT.USR");
    return 0;
}

}  // namespace undix
