/*
 * Runs one command from parsed arguments to exit status. RunUdm parses, RunCommand picks the
 * handler, and the handlers for info, export and points each read the model first and turn a
 * refusal into a message and a status. Results go to `out`; complaints go to `err`, except that a
 * refusal asked for as JSON goes to `out`. The handlers for info and points ask whether the
 * model's values are unchanged after using them and before writing what they got, so figures from
 * a file altered meanwhile are not reported. RunUdm flushes `out` last, since a lost report
 * changes the status.
 */
#include "udm_run.hpp"

#include <new>

#include "command_line.hpp"
#include "facts_json.hpp"
#include "facts_text.hpp"
#include "model_facts.hpp"
#include "raster_export.hpp"
#include "separation_query.hpp"
#include "text_escape.hpp"
#include "toolset_version.hpp"

namespace udm {

namespace {

// With JSON asked for, the refusal is itself the report and takes the place of the facts on `out`;
// the status is the same either way.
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
    // Must follow GatherFacts and precede the printing: an earlier check would miss a change
    // during the pass, a later one would come after the facts were out.
    if (!model.grid.values.Unchanged()) return Refuse(command, ChangedWhileRead(), out, err);
    if (command.json) {
        PrintFactsJson(out, command.model, facts);
    } else {
        PrintFactsText(out, command.model, facts);
    }
    // The facts of a damaged model are printed in full; only the status tells a script of the
    // damage.
    return facts.integrity.Sound() ? kExitDone : kExitDamaged;
}

int RunExport(const Command& command, std::ostream& out, std::ostream& err) {
    // Tested before the model is read, so a build without GDAL answers at once whatever the file
    // holds.
    if (!RasterExportAvailable()) {
        err << "udm: export is not available: this udm was built without GDAL\n";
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
        // Running out of memory becomes an ordinary failure, reported below with the same status
        // as others.
        outcome.failure = "not enough memory to export " + command.model;
    }
    if (outcome.failure) {
        err << "udm: " << *outcome.failure << '\n';
        return kExitRefused;
    }
    for (const std::string& note : outcome.notes) err << "udm: note: " << note << '\n';
    return kExitDone;
}

// The points of the command line: a point typed wrong leaves nothing on
// standard output.
int AnswerArguments(const Command& command, const undix::ModelGrid& model, std::ostream& out,
                    std::ostream& err) {
    std::string why;
    std::optional<std::vector<TypedPoint>> points = ReadPoints(model, command.coordinates, why);
    if (!points) {
        err << "udm: " << TerminalText(why, TextBytes::Utf8) << '\n';
        return kExitUsage;
    }
    const SeparationFinder finder(model, command.method);
    // Every answer is worked out before the first is written, so the one check after the loop
    // covers them all and a changed file leaves no partial list.
    std::vector<std::string> separations;
    for (const TypedPoint& point : *points) separations.push_back(finder.SeparationOf(point));
    if (!model.values.Unchanged()) return Refuse(command, ChangedWhileRead(), out, err);
    SeparationWriter writer(model, command, out);
    for (std::size_t i = 0; i < points->size(); ++i) writer.Write((*points)[i], separations[i]);
    return kExitDone;
}

// The points of standard input, each answered as it is read, as Undix
// answers INPUT.USR: the memory stays the same whatever their number. A line
// that is no point ends the run there, the points before it answered.
int AnswerStream(const Command& command, const undix::ModelGrid& model, std::istream& in,
                 std::ostream& out, std::ostream& err) {
    const SeparationFinder finder(model, command.method);
    SeparationWriter writer(model, command, out);
    PointLines lines(in);
    std::string why;
    // Has no end condition: the run leaves through the returns for the end of input, a bad line, a
    // bad point or a changed model.
    for (TypedPoint point;;) {
        const PointLines::Next next = lines.Read(point.first, point.second, why);
        if (next == PointLines::Next::End) return kExitDone;
        if (next == PointLines::Next::Refused) {
            err << "udm: standard input: " << why << '\n';
            return kExitUsage;
        }
        // Read delivers the two parts of the line; this step interprets them for the model at
        // hand, so a line can pass the first and still fail here.
        if (!ReadPoint(model, point, why)) {
            err << "udm: " << TerminalText(why, TextBytes::Utf8) << '\n';
            return kExitUsage;
        }
        const std::string separation = finder.SeparationOf(point);
        // Checked for each point, between the lookup and the writing: answers already written
        // stay, but the one just computed is dropped.
        if (!model.values.Unchanged()) return Refuse(command, ChangedWhileRead(), out, err);
        writer.Write(point, separation);
    }
}

int RunAt(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
    std::variant<ReadModel, Refusal> read = ReadModelFile(command.model);
    if (const auto* refusal = std::get_if<Refusal>(&read)) {
        return Refuse(command, *refusal, out, err);
    }
    // Refers into `read`, which must therefore outlive the answering below.
    const undix::ModelGrid& model = std::get<ReadModel>(read).grid;
    return command.coordinates.empty() ? AnswerStream(command, model, in, out, err)
                                       : AnswerArguments(command, model, out, err);
}

int RunCommand(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
    switch (command.action) {
        case Action::Info: return RunInfo(command, out, err);
        case Action::Export: return RunExport(command, out, err);
        case Action::At: return RunAt(command, in, out, err);
        case Action::Version:
            out << toolset::VersionLine("udm") << toolset::RasterLine("written (udm export)");
            return kExitDone;
        // Leaves the switch for the usage text below, which was asked for and so goes to `out`
        // with a status of success.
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
    // Held back until the flush, because buffered output may fail only there.
    int status = RunCommand(command, in, out, err);
    // Output that did not reach its file (a full disk, /dev/full) is a failure.
    if (!out.flush()) {
        err << "udm: the output could not be written\n";
        // Status 0 or 3 promises a report, so both become 1 when it is lost; 1 and 2 already tell
        // of a failure and stay.
        return status == kExitDone || status == kExitDamaged ? kExitRefused : status;
    }
    return status;
}

}  // namespace udm
