/*
 * Stages an export in a temporary folder, then moves it beside the output in steps that can be
 * undone. Create must succeed first, since Path, Names and PutInPlace work on the folder it makes.
 * PutInPlace flushes the staged files, then passes each name through Keep, which saves an older
 * file, before that name is removed or replaced. The recorded steps let Undo walk back after a
 * failure, and the destructor clears both folders unless an incomplete undo left older files in
 * the keeping folder.
 */
#include "staged_output.hpp"

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "atomic_file.hpp"
#include "file_access.hpp"
#include "path_separators.hpp"
#include "paths.hpp"

namespace udm {

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder beside `output`; empty when none can be made.
std::string CreateFolderBeside(const std::string& output) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string folder = platform::TemporaryNameBeside(output, entropy);
        std::error_code error;
        if (fs::create_directory(folder, error)) return folder;
        // A folder already of that name makes create_directory return false without an error, so a
        // taken name leads to another try; an error other than file_exists ends the tries at once.
        if (error && error != std::errc::file_exists) return {};
    }
    return {};
}

void RemoveFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::remove_all(folder, error);
}

bool Exists(const std::string& path) {
    std::error_code error;
    // Looks at the link itself, so a link whose target is gone still counts as there.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

}  // namespace

std::optional<std::string> RefuseFileOfOutput(const std::string& path, const std::string& model) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    // Tested before the kinds below, so a path that is the model gets this message even when it is
    // also a link.
    if (platform::SameFile(path, model)) {
        return path + " is the model file " + model + " itself: choose another output";
    }
    if (fs::is_symlink(status)) {
        return path + " is a link: udm export replaces no link; name a file in a folder";
    }
    if (fs::is_directory(status)) return path + " is a folder: name a file in it";
    if (!fs::is_regular_file(status)) {
        return path + " is not a file (a device or a pipe): udm export writes files only";
    }
    return std::nullopt;
}

StagedOutput::StagedOutput(std::string output) : output_(std::move(output)) {}

StagedOutput::~StagedOutput() {
    RemoveFolder(folder_);
    if (!keepKeeping_) RemoveFolder(keeping_);
}

bool StagedOutput::Create() {
    folder_ = CreateFolderBeside(output_);
    if (folder_.empty()) return false;
    path_ = platform::JoinPath(folder_, output_.substr(platform::FileNameStart(output_)));
    return true;
}

std::vector<std::string> StagedOutput::Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting gives the side files a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::string StagedOutput::Beside(const std::string& name) const {
    return output_.substr(0, platform::FileNameStart(output_)) + name;
}

// Keeps the older file of `name` in the keeping folder: a second name for it
// where the file system has them (the older file stays in place until the
// new one replaces it), else the file itself moved there.
bool StagedOutput::Keep(const std::string& name, Step& step) {
    step.name = name;
    // With nothing to save, step.kept stays false, which tells Undo to delete whatever stands
    // there later.
    if (!Exists(Beside(name))) return true;
    // Made at the first older file only, so an export that replaces nothing creates no second
    // folder.
    if (keeping_.empty()) keeping_ = CreateFolderBeside(output_);
    if (keeping_.empty()) return false;
    const std::string kept = platform::JoinPath(keeping_, name);
    std::error_code error;
    fs::create_hard_link(Beside(name), kept, error);
    step.kept = !error || platform::RenameReplacing(Beside(name), kept);
    return step.kept;
}

// Puts back what the steps done replaced or removed, the last first.
bool StagedOutput::Undo(const std::vector<Step>& done) {
    bool whole = true;
    // The order matters when a name is in both `older` and the new set: its first step kept the
    // old file, its second found nothing to keep. Backwards, the new file is deleted and then the
    // old one returns; forwards, the returned old file would be deleted.
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        const std::string target = Beside(step->name);
        if (step->kept) {
            // The rename stands left of && so that it still runs after an earlier step has failed.
            whole = platform::RenameReplacing(platform::JoinPath(keeping_, step->name), target) &&
                    whole;
        } else if (Exists(target)) {
            whole = platform::RemoveFile(target) && whole;
        }
    }
    return whole;
}

std::optional<std::string> StagedOutput::PutInPlace(const std::vector<std::string>& older) {
    const std::string mainName = output_.substr(platform::FileNameStart(output_));
    std::vector<std::string> names = Names();
    // Last: once it is in place, its side files are too.
    names.erase(std::remove(names.begin(), names.end(), mainName), names.end());
    names.push_back(mainName);
    // All flushes come before the first change beside the output, so a failure here needs no undo.
    for (const std::string& name : names) {
        if (!platform::FlushToDisk(platform::JoinPath(folder_, name))) {
            return "cannot write " + Beside(name) + " to the disk (is it full?)";
        }
    }
    std::vector<Step> done;
    auto fail = [&](const std::string& name) -> std::optional<std::string> {
        const std::string what = "cannot put " + Beside(name) + " in place";
        if (Undo(done)) return what + "; the older files are as they were";
        keepKeeping_ = true;
        return what + ", and the older files could not all be put back: they are in " + keeping_;
    };
    // The older side files the new output has not go first: GDAL would
    // read them as the new output's.
    for (const std::string& name : older) {
        Step step;
        if (!Keep(name, step)) return fail(name);
        // Recorded before the removal, so that if the removal fails Undo covers this name too.
        done.push_back(step);
        // Keep has already moved the file away where no hard link could be made.
        if (Exists(Beside(name)) && !platform::RemoveFile(Beside(name))) return fail(name);
    }
    for (const std::string& name : names) {
        Step step;
        if (!Keep(name, step)) return fail(name);
        done.push_back(step);
        if (!platform::RenameReplacing(platform::JoinPath(folder_, name), Beside(name))) {
            return fail(name);
        }
    }
    return std::nullopt;
}

}  // namespace udm
