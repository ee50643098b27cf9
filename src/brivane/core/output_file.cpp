#include "output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "atomic_file.hpp"
#include "config_writer.hpp"
#include "file_access.hpp"
#include "file_attributes.hpp"
#include "path_separators.hpp"

namespace brivane {

namespace {

constexpr int kReady = 0;
constexpr int kCancelled = 1;

void ShowError(UserInterface& ui, const std::string& message) {
    ui.ShowMessage(MessageStyle::Critical, "Error", message, MessageButtons::Ok);
}

// Whether a file can be created in the folder of `name`, tried with a
// temporary file there: nothing is created under the model's name until the
// finished model is renamed into place, so that a killed or failed import
// leaves no empty model (and a dangling link creates nothing where it points).
// False after telling the user why it cannot be.
bool CanCreate(const std::string& name, UserInterface& ui) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string probe = platform::TemporaryNameBeside(name, entropy);
        errno = 0;
        if (std::FILE* file = platform::CreateNewFile(probe)) {
            std::fclose(file);
            platform::RemoveFile(probe);
            return true;
        }
        if (errno != EEXIST) break;
    }
    ShowError(ui, "The file " + name + " can not been created. " + std::strerror(errno));
    return false;
}

// An existing file: true when it may be overwritten.
bool MayOverwrite(const std::string& name, const platform::FileAttributes& attributes,
                  UserInterface& ui) {
    std::string message = "The file " + name + " already exists";
    if (attributes.readOnly) {
        ShowError(ui, message + " and is read only.");
    } else if (attributes.hidden) {
        ShowError(ui, message + " and is hidden.");
    } else if (attributes.system) {
        ShowError(ui, message + " and is a system file.");
    } else if (attributes.archive) {
        return ui.ShowMessage(MessageStyle::Warning, "Warning", message + ", overwrite?",
                              MessageButtons::YesNo) == MessageAnswer::Yes;
    }
    return false;  // a folder, or a file of no known kind
}

// A name the system could not look up: its folder is missing, or the name
// is no path at all.
bool RefuseUnknownPlace(const std::string& name, UserInterface& ui) {
    const std::string folder = name.substr(0, platform::FileNameStart(name));
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        ShowError(ui, "The folder " + folder + " does not exist.");
    } else {
        ShowError(ui, "The file " + name + " cannot be looked up.");
    }
    return false;
}

bool HasUsableName(const std::string& name, UserInterface& ui) {
    std::optional<std::string> fault =
        UnreadableModelName(name.substr(platform::FileNameStart(name)));
    if (fault) ShowError(ui, *fault);
    return !fault;
}

// The model would replace a file the import reads: the input itself, or a
// side file of a raster.
bool IsInput(const std::string& name, const std::vector<std::string>& inputs, UserInterface& ui) {
    for (const std::string& input : inputs) {
        if (platform::SameFile(name, input)) {
            ShowError(ui, "The file " + name + " is read by this import (" + input +
                              "): choose another name for the model file.");
            return true;
        }
    }
    return false;
}

bool IsReady(const std::string& name, const std::vector<std::string>& inputs, UserInterface& ui) {
    if (!HasUsableName(name, ui) || IsInput(name, inputs, ui)) return false;
    platform::FileAttributes attributes;
    switch (platform::GetFileAttributes(name, attributes)) {
        case platform::AttributeLookup::NotFound: return CanCreate(name, ui);
        case platform::AttributeLookup::Found: return MayOverwrite(name, attributes, ui);
        case platform::AttributeLookup::Failed: return RefuseUnknownPlace(name, ui);
    }
    return false;
}

}  // namespace

int ChooseOutputFile(std::string& name, UserInterface& ui, const std::vector<std::string>& inputs) {
    while (!IsReady(name, inputs, ui)) {
        std::optional<std::string> chosen =
            ui.SaveFileDialog("Geoid Model File|*.UDM*", "UDM", name);
        if (!chosen) return kCancelled;
        name = *chosen;
    }
    return kReady;
}

}  // namespace brivane
