#include "run_driver.hpp"

#include <cstdio>
#include <memory>

#include "atomic_file.hpp"
#include "configuration.hpp"
#include "error_report.hpp"
#include "file_access.hpp"
#include "interpolation.hpp"
#include "model_file.hpp"
#include "paths.hpp"
#include "point_loop.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Runs the point loop between the opened point files. OUTPUT.USR appears
// only once every separation is written from an unchanged model: a run that
// fails, or is ended from outside, leaves none (and no cut one) behind.
int WriteSeparations(const WorkingPaths& paths, const ModelGrid& model,
                     const Configuration& configuration, long& pointNumber) {
    File input(platform::OpenRegularFile(paths.inputPath));
    if (!input) return kInputNotOpened;
    platform::AtomicFile output;
    if (!output.Open(paths.outputPath, platform::FileMode::Text)) return kOutputNotCreated;
    int code = ProcessPoints(model, MethodFor(configuration.cInterpolation.c_str()), input.get(),
                             output.File(), pointNumber);
    // A model file rewritten in place during the run gave values of no model.
    if (!model.values.Unchanged()) code = kModelUnreadable;
    if (code == 0 && !output.Commit()) code = kOutputNotCreated;
    return code;
}

int CalculateSeparations(const WorkingPaths& paths, const Configuration& configuration,
                         long& pointNumber) {
    platform::RemoveFile(paths.outputPath);
    platform::RemoveFile(paths.reportPath);
    ModelGrid model;
    int code = ReportCodeFor(LoadModel(paths.modelPath, model));
    if (code != 0) return code;
    return WriteSeparations(paths, model, configuration, pointNumber);
}

}  // namespace

std::string IniFileNameFor(std::string_view strFileApp) {
    auto separator = platform::LastSeparator(strFileApp);
    std::string_view strFilePlusExt =
        separator == std::string_view::npos ? strFileApp : strFileApp.substr(separator + 1);
    std::string_view strFileWithoutExt = strFilePlusExt.substr(0, strFilePlusExt.rfind('.'));
    return std::string(strFileWithoutExt) + ".INI";
}

int RunUndix(std::string_view strFileApp) {
    platform::FailWritesBeyondSizeLimit();
    WorkingPaths paths;
    Configuration configuration;
    long pointNumber = 0;
    int code = ComposePaths(IniFileNameFor(strFileApp), paths, configuration);
    if (code == kNoWorkingFolder) {
        // Without a working folder the report goes beside the program file.
        paths.reportPath = platform::JoinPath(platform::ProgramFolder(strFileApp), "ERROR.TXT");
    } else if (code == 0) {
        code = CalculateSeparations(paths, configuration, pointNumber);
    }
    // A model without a coordinate block ends the run without a report.
    if (code > 0) {
        WriteErrorReport(code, paths.modelPath, paths.reportPath, configuration.cLanguage,
                         pointNumber);
    }
    return 0;
}

}  // namespace undix
