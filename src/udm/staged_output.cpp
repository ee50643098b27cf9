#include "staged_output.hpp"

#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "atomic_file.hpp"
#include "file_access.hpp"
#include "path_separators.hpp"
#include "paths.hpp"

namespace udm {

namespace fs = std::filesystem;

namespace {

bool IsMetadataSideFile(const std::string& name) {
    constexpr std::string_view kSuffix = ".aux.xml";
    return name.size() >= kSuffix.size() &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

StagedOutput::StagedOutput(std::string output) : output_(std::move(output)) {}

StagedOutput::~StagedOutput() {
    if (folder_.empty()) return;
    std::error_code error;
    fs::remove_all(folder_, error);
}

bool StagedOutput::Create() {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string folder = platform::TemporaryNameBeside(output_, entropy);
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            folder_ = folder;
            path_ = platform::JoinPath(folder, output_.substr(platform::FileNameStart(output_)));
            return true;
        }
        if (error && error != std::errc::file_exists) return false;
    }
    return false;
}

std::optional<std::string> StagedOutput::PutInPlace() {
    const std::string mainName = output_.substr(platform::FileNameStart(output_));
    const std::string outputFolder = output_.substr(0, platform::FileNameStart(output_));
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        std::string name = entry.path().filename().string();
        if (!IsMetadataSideFile(name) && name != mainName) names.push_back(name);
    }
    if (error) return "cannot list the files written for " + output_;
    names.push_back(mainName);  // last: once it is in place, its side files are too
    for (const std::string& name : names) {
        const std::string written = platform::JoinPath(folder_, name);
        if (!platform::FlushToDisk(written)) {
            return "cannot write " + outputFolder + name + " to the disk (is it full?)";
        }
    }
    for (const std::string& name : names) {
        const std::string written = platform::JoinPath(folder_, name);
        if (!platform::RenameReplacing(written, outputFolder + name)) {
            return "cannot put " + outputFolder + name + " in place";
        }
    }
    return std::nullopt;
}

}  // namespace udm
