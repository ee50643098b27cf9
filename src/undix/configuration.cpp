#include "configuration.hpp"

#include <fstream>
#include <optional>
#include <string_view>

#include "platform.hpp"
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
    if (word.starts_with("[File]")) return &configuration.sModelName;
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

}  // namespace

int ReadIniFile(const std::string& path, Configuration& configuration) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return 1;
    std::string sLine;
    while (std::getline(file, sLine)) ReadLine(sLine, configuration);
    return 0;
}

int ComposePaths(const std::string& strIniFileName, WorkingPaths& paths,
                 Configuration& configuration) {
    std::optional<std::string> buff = platform::CurrentFolder();
    if (!buff) return kNoWorkingFolder;
    paths.fich_pd = JoinPath(*buff, "ERROR.TXT");
    if (ReadIniFile(JoinPath(*buff, strIniFileName), configuration) != 0) {
        return kNoConfiguration;
    }
    paths.fich_pa = JoinPath(*buff, configuration.sModelName);
    paths.fich_pe = JoinPath(*buff, "INPUT.USR");
    paths.fich_pc = JoinPath(*buff, "OUTPUT.USR");
    return 0;
}

}  // namespace undix
