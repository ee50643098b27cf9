#include "config_writer.hpp"

#include "path_separators.hpp"
#include "replace_file.hpp"

namespace brivane {

namespace {

std::string MethodNumber(const std::string& interpolation) {
    if (interpolation == "4 Points") return "1";
    if (interpolation == "16 Points") return "2";
    if (interpolation == "9 Points") return "3";
    return interpolation;
}

}  // namespace

bool WriteCalculatorConfig(const std::string& modelFile, const std::string& language,
                           const std::string& interpolation) {
    const std::string lines[] = {
        "#   File name geoid model",
        "[File]=" + modelFile.substr(platform::FileNameStart(modelFile)),
        "#   ENGLISH ",
        "#   SPANISH ",
        "[Language]=" + language,
        "#   1    -> Interpolation by 4 Points  (bilinear)",
        "#   2    -> Interpolation by 16 Points (bispline)",
        "#   3    -> Interpolation by 9 Points  (biquadratic) ",
        "#   4    -> Interpolation by 4 Points ReciprocalDistance",
        "[Interpolation]=" + MethodNumber(interpolation),
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    // Replaced, not written through: an interrupted run leaves the older
    // configuration, and a link of that name never has its target written.
    return platform::ReplaceFileContents(kCalculatorConfigName, text);
}

}  // namespace brivane
