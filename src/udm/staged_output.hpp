// The files of one export, written into a temporary folder beside OUTPUT and
// put in place as one set only when complete and flushed: a failed, full or
// killed export leaves the older OUTPUT and its side files as they were, and
// no file under OUTPUT's name that could pass for a complete one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace udm {

// Why `path` may not be written by an export of the model file `model`: it
// is the model, a folder, a link, or a device or pipe. Nothing when it is a
// file or not there.
std::optional<std::string> RefuseFileOfOutput(const std::string& path, const std::string& model);

class StagedOutput {
  public:
    explicit StagedOutput(std::string output);
    // Removes the temporary folders with whatever is left in them.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Makes the temporary folder; false when OUTPUT's folder takes none.
    bool Create();
    // Where the writer writes the main file: OUTPUT's file name in the
    // temporary folder, so that side files the format names after it (a
    // header, a projection file) get their final names too.
    const std::string& Path() const { return path_; }
    // The temporary folder, for messages to show OUTPUT's folder instead.
    const std::string& Folder() const { return folder_; }
    // The names (without folder) of the files written so far.
    std::vector<std::string> Names() const;

    // Puts the files written in place beside OUTPUT, the main file last, and
    // removes the files named `older` there (an older output's side files the
    // new one has not). Each file is flushed to the disk first. A failure part
    // way puts every older file back. Nothing on success, otherwise what
    // failed.
    std::optional<std::string> PutInPlace(const std::vector<std::string>& older);

  private:
    struct Step {
        std::string name;
        bool kept = false;  // an older file of that name is in the keeping folder
    };
    std::string Beside(const std::string& name) const;
    bool Keep(const std::string& name, Step& step);
    bool Undo(const std::vector<Step>& done);

    std::string output_, folder_, path_, keeping_;
    bool keepKeeping_ = false;  // older files could not all go back: leave them there
};

}  // namespace udm
