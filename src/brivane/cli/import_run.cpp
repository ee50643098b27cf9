/*
 * Carries one command-line import from the arguments to an exit status. RunImport parses the
 * options, answers --help and --version at once, and otherwise has Prepare fill an ImportSession
 * in the order a user would work through the window and wizard. RunPipeline then converts from the
 * session's state and settings. Refused options surface as OptionError and end with their own
 * status, apart from failures of the import itself.
 */
#include "import_run.hpp"

#include "caption_choice.hpp"
#include "column_roles.hpp"
#include "import_options.hpp"
#include "stop_signals.hpp"
#include "main_window_record.hpp"
#include "option_error.hpp"
#include "pipeline.hpp"
#include "preview.hpp"
#include "read_check.hpp"
#include "role_options.hpp"
#include "source_table.hpp"
#include "terminal_ui.hpp"
#include "toolset_version.hpp"
#include "window_options.hpp"
#include "wizard_options.hpp"

namespace brivane::cli {

namespace {

// What the window and the wizard pages hold during one import.
struct ImportSession {
    MainWindowRecord window;
    SharedState state;
    WindowSettings settings;
    PreviewGrid grid;
    RoleMenus menus;
};

// Names the sources for the --band refusal, taken from the source list so that the message follows
// what this build offers.
std::string SourcesWithBands() {
    std::vector<std::string_view> captions;
    for (const ModelSourceDescription& source : ModelSources()) {
        if (source.readsBands) captions.push_back(source.caption);
    }
    return captions.empty() ? "none in this build" : QuotedList(captions);
}

// --band, for a source whose files hold bands.
void ApplyBand(const ImportOptions& options, int modelSource, SharedState& state) {
    // Without --band the state keeps the band it already has.
    if (!options.band) return;
    const ModelSourceDescription* source = ModelSourceAt(modelSource);
    if (source == nullptr || !source->readsBands) {
        throw OptionError("--band applies to a source of raster files only (" + SourcesWithBands() +
                          ")");
    }
    state.iRasterBand = *options.band;
}

// Does what the user does on the window and the wizard pages before the
// conversion starts.
void Prepare(const ImportOptions& options, ImportSession& session, UserInterface& ui) {
    // The order matters. The chosen source must stand in the window before the next two calls read
    // its position, and ReadMainWindow must fill the settings before they decide whether the
    // wizard pages apply.
    ApplyWindowOptions(options, session.window, session.state);
    RefuseWizardOptions(options, session.window.Combo_Filter.position);
    ApplyBand(options, session.window.Combo_Filter.position, session.state);
    ReadMainWindow(session.window, session.state, session.settings, ui);
    // For a source without wizard pages the preview grid and role menus stay as they were created.
    if (!UsesWizardPages(session.settings.iModelSource)) return;
    ApplyWizardSettings(options, session.state);
    // The wizard settings are in the state by now, and the preview is refreshed before the roles,
    // which are applied against its grid. The menus are reset first so that the options start from
    // the default roles.
    RefreshPreview(session.state, ui, session.state.sInputFile, Page::Form_Reader_3, session.grid);
    ResetRoles(session.state, session.menus);
    ApplyRoleOptions(options.roles, session.state, session.settings, session.grid, session.menus);
}

}  // namespace

int RunImport(const std::vector<std::string>& arguments, ModelWriter& writer, std::ostream& out,
              std::ostream& err) {
    try {
        ImportOptions options = ParseOptions(arguments);
        // Help and version come before the check for --file, so they work without it. The
        // arguments have all been parsed by then, so a malformed one is still refused.
        if (options.help) {
            out << HelpText();
            return kExitDone;
        }
        if (options.version) {
            out << toolset::VersionLine("brivane-import")
                << toolset::RasterLine("read (the source \"Raster grid\")");
            return kExitDone;
        }
        // Told before the window's "Read" would tell it, after the preview.
        if (!options.file) throw OptionError("--file is required");
        TerminalUi ui(out, err, options.overwrite);
        ImportSession session;
        Prepare(options, session, ui);
        PipelineOutcome outcome =
            RunPipeline(session.state, session.settings, ui, writer, options.output.value_or(""));
        // A run can also stop without a stop signal; it then gets no message here but still ends
        // as a failed import.
        if (outcome == PipelineOutcome::Stopped && platform::StopRequested()) {
            PrintMessage(err,
                         "interrupted: the import was stopped before the model was put in "
                         "place; the model and Undix.INI that were there are as they were");
        }
        return outcome == PipelineOutcome::Done ? kExitDone : kExitImportFailed;
    } catch (const OptionError& error) {
        // This handler must stay ahead of the general one, which would otherwise catch an
        // OptionError derived from std::exception and return 1 instead of 2.
        PrintMessage(err, error.what());
        return kExitBadOptions;
    } catch (const std::exception& error) {
        PrintMessage(err, error.what());
        return kExitImportFailed;
    }
}

}  // namespace brivane::cli
