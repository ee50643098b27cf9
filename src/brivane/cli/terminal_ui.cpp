/*
 * Answers the import's user interface calls on two streams, with messages and progress going to
 * the error stream and the results to the output stream. SetProgress rewrites one line in place
 * and leaves it open; the methods that print other text end that line first, so that nothing is
 * appended to it. A flag and the last caption shown are all the state this needs.
 */
#include "terminal_ui.hpp"

#include "model_placement.hpp"
#include "numbers.hpp"

namespace brivane::cli {

void PrintMessage(std::ostream& err, std::string_view text) {
    err << "brivane-import: " << text << '\n';
}

TerminalUi::TerminalUi(std::ostream& out, std::ostream& err, bool overwrite)
    : out_(out), err_(err), overwrite_(overwrite) {}

// Ends a line still open when the run stops, so that later text starts on a new one. This writes
// to err_, so the stream must outlive the object.
TerminalUi::~TerminalUi() {
    EndProgressLine();
}

MessageAnswer TerminalUi::ShowMessage(MessageStyle, const std::string&, const std::string& text,
                                      MessageButtons buttons) {
    EndProgressLine();
    if (buttons == MessageButtons::Ok) {
        PrintMessage(err_, text);
        return MessageAnswer::Ok;
    }
    // The only question the import asks is whether to overwrite a file.
    PrintMessage(err_, text + (overwrite_ ? " Yes (--overwrite)" : " No (--overwrite not given)"));
    return overwrite_ ? MessageAnswer::Yes : MessageAnswer::No;
}

void TerminalUi::ShowProgressBar() {
    SetProgress(0, "0 %");
}

void TerminalUi::SetProgress(float, const std::string& caption) {
    // Readers report after every line or row; a log needs only the changes.
    if (progressLineOpen_ && caption == progressCaption_) return;
    // The carriage return starts no new line, so the stream is flushed to make the text show at
    // once.
    err_ << "\rReading " << caption << std::flush;
    progressCaption_ = caption;
    progressLineOpen_ = true;
}

void TerminalUi::SetStatusCaption(const std::string& caption) {
    PrintLine(caption);
}

void TerminalUi::SetProgressCaption(const std::string& caption) {
    PrintLine(caption);
}

std::optional<std::string> TerminalUi::SaveFileDialog(const std::string&, const std::string&,
                                                      const std::string& proposal) {
    EndProgressLine();
    PrintMessage(err_, "the output file " + proposal +
                           " cannot be used; choose another with --output, or allow "
                           "overwriting it with --overwrite");
    // No value means that no other file name was chosen.
    return std::nullopt;
}

void TerminalUi::ShowResults(const std::string& sFile, long lNumberPtos, long lGridRows,
                             long lGridColumns, const std::string& sUnits) {
    EndProgressLine();
    out_ << "Output file: " << sFile << '\n'
         << "Number of points:" << WithSignPosition(lNumberPtos) << '\n'
         << "Grid rows:" << WithSignPosition(lGridRows) << '\n'
         << "Grid columns:" << WithSignPosition(lGridColumns) << '\n'
         << "Units: " << sUnits << '\n';
    for (const std::string& line : PlacementLines(PlaceOfModel(sFile))) out_ << line << '\n';
}

void TerminalUi::PrintLine(const std::string& text) {
    EndProgressLine();
    err_ << text << '\n';
}

void TerminalUi::EndProgressLine() {
    if (progressLineOpen_) err_ << '\n';
    // Clearing the flag also lets SetProgress print an unchanged caption again, as the old one now
    // stands on a finished line.
    progressLineOpen_ = false;
}

}  // namespace brivane::cli
