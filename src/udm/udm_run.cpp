#include "udm_run.hpp"

#include <new>

#include "command_line.hpp"
#include "facts_json.hpp"
#include "facts_text.hpp"
#include "file_access.hpp"
#include "model_facts.hpp"
#include "raster_export.hpp"
#include "separation_query.hpp"
#include "text_escape.hpp"
#include "toolset_version.hpp"

namespace udm {

namespace {

int Refuse(const Command& command, const Refusal& refusal, std::ostream& out, std::ostream& err) {
    if (command.json) {
        PrintRefusalJson(out, command.model, refusal);
    } else {
        err << "udm: " << TerminalText(command.model, TextBytes::Utf8)
            << ": Undix refuses it: " << refusal.reason << '\n';
    }
    return kExitRefused;
}

int RunInfo(const Command& command, std::ostream& out, std::ostream& err) {
    std::variant<ReadModel, Refusal> read = ReadModelFile(command.model);
    if (const auto* refusal = std::get_if<Refusal>(&read))
        return Refuse(command, *refusal, out, err);
    const ReadModel& model = std::get<ReadModel>(read);
    ModelFacts facts = GatherFacts(model);
    if (!model.grid.values.Unchanged()) return Refuse(command, ChangedWhileRead(), out, err);
    if (command.json) {
        PrintFactsJson(out, command.model, facts);
    } else {
        PrintFactsText(out, command.model, facts);
    }
    return facts.integrity.Sound() ? kExitDone : kExitDamaged;
}

int RunExport(const Command& command, std::ostream& out, std::ostream& err) {
    if (!RasterExportAvailable()) {
        err << "udm: export is not available: this udm was built without GDAL\n";
        return kExitRefused;
    }
    // Before anything is opened for writing: the export would replace the
    // very model it reads.
    if (platform::SameFile(command.model, command.output)) {
        err << "udm: " << command.output << " is the model file " << command.model
            << " itself: choose another output\n";
        return kExitRefused;
    }
    std::variant<ReadModel, Refusal> read = ReadModelFile(command.model);
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        return Refuse(command, *refusal, out, err);
    }
    ExportOutcome outcome;
    try {
        outcome = ExportRaster(std::get<ReadModel>(read),
                               {command.output, command.format, command.crs, command.targetCrs,
                                command.copyright, command.model});
    } catch (const std::bad_alloc&) {
        outcome.failure = "not enough memory to export " + command.model;
    }
    if (outcome.failure) {
        err << "udm: " << *outcome.failure << '\n';
        return kExitRefused;
    }
    for (const std::string& note : outcome.notes) err << "udm: note: " << note << '\n';
    return kExitDone;
}

// The points of the command line, or else of standard input.
std::optional<std::vector<std::string>> PointTexts(const Command& command, std::istream& in,
                                                   std::ostream& err) {
    if (!command.coordinates.empty()) return command.coordinates;
    std::vector<std::string> texts;
    std::string why;
    if (ReadLines(in, texts, why)) return texts;
    err << "udm: standard input: " << why << '\n';
    return std::nullopt;
}

int RunAt(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
    std::variant<ReadModel, Refusal> read = ReadModelFile(command.model);
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        return Refuse(command, *refusal, out, err);
    }
    const undix::ModelGrid& model = std::get<ReadModel>(read).grid;
    std::optional<std::vector<std::string>> texts = PointTexts(command, in, err);
    if (!texts) return kExitUsage;
    std::string why;
    std::optional<std::vector<TypedPoint>> points = ReadPoints(model, *texts, why);
    if (!points) {
        err << "udm: " << TerminalText(why, TextBytes::Utf8) << '\n';
        return kExitUsage;
    }
    std::vector<std::string> separations = Separations(model, command.method, *points);
    if (!model.values.Unchanged()) return Refuse(command, ChangedWhileRead(), out, err);
    if (command.json) {
        PrintSeparationsJson(out, command, model, *points, separations);
    } else {
        PrintSeparations(out, separations);
    }
    return kExitDone;
}

int RunCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
    switch (command.action) {
        case Action::Info: return RunInfo(command, out, err);
        case Action::Export: return RunExport(command, out, err);
        case Action::At: return RunAt(command, in, out, err);
        case Action::Version:
            out << toolset::VersionLine("udm") << toolset::RasterLine("written (udm export)");
            return kExitDone;
        case Action::Help: break;
    }
    out << kUsage;
    return kExitDone;
}

}  // namespace

int RunUdm(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
           std::ostream& err) {
    std::variant<Command, UsageError> parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        err << "udm: " << error->message << "\n\n" << kUsage;
        return kExitUsage;
    }
    const Command& command = std::get<Command>(parsed);
    int status = RunCommand(command, in, out, err);
    // Output that did not reach its file (a full disk, /dev/full) is a failure.
    if (!out.flush()) {
        err << "udm: the output could not be written\n";
        return status == kExitDone || status == kExitDamaged ? kExitRefused : status;
    }
    return status;
}

}  // namespace udm
