/*
 * Builds the calculator's configuration text and replaces the file on disk in two steps. Prepare
 * assembles the lines in memory and writes them through file_; PutInPlace then commits that same
 * file_, so Prepare must have succeeded first. WriteCalculatorConfig chains the two when nothing
 * has to happen in between. UnreadableModelName stands apart: Prepare does not call it, so a
 * model's name has to be checked beforehand.
 */
#include "config_writer.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "file_access.hpp"
#include "path_separators.hpp"
#include "visible_text.hpp"

namespace brivane {

namespace {

// The calculator's own numbers: "9 Points" is its 9-point biquadratic
// method, 4; its 3 is the 4-point reciprocal distance.
std::string MethodNumber(const std::string& interpolation) {
    if (interpolation == "4 Points") return "1";
    if (interpolation == "16 Points") return "2";
    if (interpolation == "9 Points") return "4";
    // A method number passed directly, such as "3", comes out unchanged; no caption above selects
    // that method.
    return interpolation;
}

}  // namespace

std::optional<std::string> UnreadableModelName(const std::string& fileName) {
    const std::string start = "The file name " + VisibleText(fileName);
    // Looked for before the loop below, so a tab is reported as a blank and not as a control
    // character.
    if (fileName.find_first_of(" \t") != std::string::npos) {
        return start +
               " has a blank: the calculator reads the model's name only up to its first "
               "blank. Choose a name without blanks.";
    }
    // Unsigned, so that bytes from 128 up, as in UTF-8 names, are not tested as negative values.
    for (unsigned char c : fileName) {
        if (c != '=' && !IsControlCharacter(c)) continue;
        std::string what =
            c == '=' ? "\"=\""
                     : "the control character " + VisibleText(std::string(1, static_cast<char>(c)));
        return start + " has " + what +
               ": the calculator could not read the model's name back from " +
               kCalculatorConfigName + ". Choose a name without it.";
    }
    return std::nullopt;
}

bool CalculatorConfig::Prepare(const std::string& modelFile, const std::string& language,
                               const std::string& interpolation) {
    const std::string lines[] = {
        "#   File name geoid model",
        "[File]=" + modelFile.substr(platform::FileNameStart(modelFile)),
        "#   ENGLISH ",
        "#   SPANISH ",
        "[Language]=" + language,
        "#   1    -> Interpolation by 4 Points  (bilinear)",
        "#   2    -> Interpolation by 16 Points (bispline)",
        "#   3    -> Interpolation by 4 Points ReciprocalDistance",
        "#   4    -> Interpolation by 9 Points  (biquadratic) ",
        "[Interpolation]=" + MethodNumber(interpolation),
    };
    std::string text;
    // The line ends are spelled out because the file is opened in binary mode.
    for (const std::string& line : lines) text += line + "\r\n";
    // A folder of that name takes no file: known now, not at the rename.
    std::error_code error;
    // The error_code overload does not throw; a name that does not exist yet gives false and the
    // writing goes on.
    if (std::filesystem::is_directory(kCalculatorConfigName, error)) return false;
    // Replaced, not written through: an interrupted run leaves the older
    // configuration, and a link of that name never has its target written.
    return file_.Open(kCalculatorConfigName, platform::FileMode::Binary) &&
           std::fwrite(text.data(), 1, text.size(), file_.File()) == text.size() &&
           platform::FlushToDisk(file_.File());
}

bool CalculatorConfig::PutInPlace() {
    return file_.Commit();
}

bool WriteCalculatorConfig(const std::string& modelFile, const std::string& language,
                           const std::string& interpolation) {
    CalculatorConfig config;
    // The && keeps a failed Prepare from being committed.
    return config.Prepare(modelFile, language, interpolation) && config.PutInPlace();
}

}  // namespace brivane
