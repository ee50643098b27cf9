/*
 * The constructor makes a second name or copy beside the model, PutBack renames it over the new
 * file, and the destructor removes what is still kept.
 */
#include "older_model.hpp"

#include <random>

#include "atomic_file.hpp"
#include "file_access.hpp"
#include "file_attributes.hpp"

namespace brivane {

OlderModel::OlderModel(std::string model) : model_(std::move(model)) {
    platform::FileAttributes attributes;
    existed_ = platform::GetFileAttributes(model_, attributes) == platform::AttributeLookup::Found;
    if (!existed_) return;
    std::random_device entropy;
    // A name that cannot be made is replaced by another, 16 at most; after that kept_ stays empty.
    for (int attempt = 0; attempt < 16 && kept_.empty(); ++attempt) {
        const std::string name = platform::TemporaryNameBeside(model_, entropy);
        if (platform::SecondNameOrCopy(model_, name)) kept_ = name;
    }
}

OlderModel::~OlderModel() {
    if (!kept_.empty()) platform::RemoveFile(kept_);
}

bool OlderModel::PutBack() {
    if (!existed_) return platform::RemoveFile(model_);
    if (kept_.empty() || !platform::RenameReplacing(kept_, model_)) return false;
    kept_.clear();
    return true;
}

}  // namespace brivane
