#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "atomic_file.hpp"
#include "older_side_files.hpp"
#include "path_separators.hpp"
#include "paths.hpp"

namespace udm {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A name GDAL may take for a side file of `mainName`: its stem (the name
// without its last extension), alone or followed by a dot, in any case.
bool MayBeSideFile(const std::string& name, const std::string& mainName) {
    const std::size_t dot = mainName.rfind('.');
    const std::string stem = Lower(dot == std::string::npos ? mainName : mainName.substr(0, dot));
    const std::string lower = Lower(name);
    return lower.compare(0, stem.size(), stem) == 0 &&
           (lower.size() == stem.size() || lower[stem.size()] == '.');
}

// The older files that may be side files, placed beside the staged output
// (a second name of each, or a copy where the file system has none).
std::vector<std::string> PlaceCandidates(const StagedOutput& staged, const std::string& output) {
    const std::string mainName = output.substr(platform::FileNameStart(output));
    const std::string prefix = output.substr(0, platform::FileNameStart(output));
    const std::vector<std::string> written = staged.Names();
    std::vector<std::string> placed;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(prefix.empty() ? "." : prefix, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError) ||
            !MayBeSideFile(name, mainName) ||
            std::find(written.begin(), written.end(), name) != written.end()) {
            continue;
        }
        const std::string copy = platform::JoinPath(staged.Folder(), name);
        if (platform::SecondNameOrCopy(entry.path().string(), copy)) placed.push_back(name);
    }
    return placed;
}

// GDAL's list of the files of the staged output, side files read included.
std::vector<std::string> FilesGdalReads(const std::string& path) {
    // Side files of metadata count here, though the export writes none.
    const char* setting = CPLGetThreadLocalConfigOption("GDAL_PAM_ENABLED", nullptr);
    const std::string previous = setting != nullptr ? setting : "";
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", "YES");
    std::vector<std::string> names;
    if (GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr,
                                          nullptr, nullptr)) {
        CPLStringList files(GDALGetFileList(dataset), TRUE);
        for (int i = 0; i < files.size(); ++i) names.emplace_back(CPLGetFilename(files[i]));
        GDALClose(dataset);
    }
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED",
                                  setting != nullptr ? previous.c_str() : nullptr);
    return names;
}

}  // namespace

std::vector<std::string> OlderSideFiles(const StagedOutput& staged, const std::string& output) {
    const std::vector<std::string> placed = PlaceCandidates(staged, output);
    if (placed.empty()) return {};
    const std::vector<std::string> read = FilesGdalReads(staged.Path());
    std::vector<std::string> older;
    for (const std::string& name : placed) {
        if (std::find(read.begin(), read.end(), name) != read.end()) older.push_back(name);
        std::error_code error;
        fs::remove(platform::JoinPath(staged.Folder(), name), error);
    }
    return older;
}

}  // namespace udm
