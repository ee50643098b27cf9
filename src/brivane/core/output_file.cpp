#include "output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_attributes.hpp"

namespace brivane {

namespace {

constexpr int kReady = 0;
constexpr int kCancelled = 1;

void ShowError(UserInterface& ui, const std::string& message) {
    ui.ShowMessage(MessageStyle::Critical, "Error", message, MessageButtons::Ok);
}

// Creates the file empty; false after telling the user why it cannot be.
bool CreateEmpty(const std::string& name, UserInterface& ui) {
    if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fclose(file);
        return true;
    }
    ShowError(ui, "The file " + name + " can not been created. " + std::strerror(errno));
    return false;
}

// An existing file: true when it may be overwritten.
bool MayOverwrite(const std::string& name, const platform::FileAttributes& attributes, UserInterface& ui) {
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

bool IsReady(const std::string& name, UserInterface& ui) {
    platform::FileAttributes attributes;
    switch (platform::GetFileAttributes(name, attributes)) {
        case platform::AttributeLookup::NotFound: return CreateEmpty(name, ui);
        case platform::AttributeLookup::Found: return MayOverwrite(name, attributes, ui);
        case platform::AttributeLookup::Failed: return false;
    }
    return false;
}

}  // namespace

int ChooseOutputFile(std::string& name, UserInterface& ui) {
    while (!IsReady(name, ui)) {
        std::optional<std::string> chosen =
            ui.SaveFileDialog("Geoid Model File|*.UDM*", "UDM", name);
        if (!chosen) return kCancelled;
        name = *chosen;
    }
    return kReady;
}

}  // namespace brivane
