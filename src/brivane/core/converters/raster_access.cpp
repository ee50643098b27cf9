#include "raster_access.hpp"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi_virtual.h>
#include <gdal_priv.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace brivane {

namespace {

// Drivers that reach raw memory or the network whatever they are given.
constexpr char kSkippedDrivers[] =
    "MEM HTTP WMS WMTS WCS DAAS EEDA EEDAI PLMosaic OGCAPI NGW PostGISRaster GeoRaster";

// GDAL's options for the import's opens and reads: a VRT may not read raw
// bands (files or pipes as raw bytes; where this GDAL knows the option) nor
// run Python, and a GeoTIFF with a negative pixel height is read bottom-up,
// as its georeferencing says.
constexpr std::array<std::pair<const char*, const char*>, 3> kOptions = {{
    {"GDAL_VRT_ENABLE_RAWRASTERBAND", "NO"},
    {"GDAL_VRT_ENABLE_PYTHON", "NO"},
    {"GTIFF_HONOUR_NEGATIVE_SCALEY", "YES"},
}};

// GDAL's file systems that read local files; every other (the network's,
// standard input) is replaced by one that opens nothing.
constexpr std::array<std::string_view, 8> kLocalFileSystems = {
    "/vsimem/", "/vsizip/",     "/vsigzip/",   "/vsitar/",
    "/vsi7z/",  "/vsisubfile/", "/vsisparse/", "/vsirar/"};

constexpr char kLocalOnly[] = "The import reads files on this computer only";

class RefusingFileSystem : public VSIFilesystemHandler {
  public:
    // Said even when GDAL only tries a name, so that the user learns why.
    VSIVirtualHandle* Open(const char* name, const char*, bool, CSLConstList) override {
        CPLError(CE_Failure, CPLE_OpenFailed, "%s, not %s", kLocalOnly, name);
        return nullptr;
    }
    int Stat(const char*, VSIStatBufL*, int) override { return -1; }
};

// GDAL's own local file system, which opens only regular files and folders
// for reading: a pipe or a device would make the read wait with no end.
class RegularFileSystem : public VSIFilesystemHandler {
  public:
    explicit RegularFileSystem(VSIFilesystemHandler* local) : local_(local) {}

    VSIVirtualHandle* Open(const char* name, const char* access, bool setError,
                           CSLConstList options) override {
        VSIStatBufL status;
        if (local_->Stat(name, &status, VSI_STAT_EXISTS_FLAG | VSI_STAT_NATURE_FLAG) == 0 &&
            !VSI_ISREG(status.st_mode) && !VSI_ISDIR(status.st_mode)) {
            if (setError) {
                CPLError(CE_Failure, CPLE_OpenFailed,
                         "%s is not a regular file (a pipe or a device)", name);
            }
            return nullptr;
        }
        return local_->Open(name, access, setError, options);
    }
    int Stat(const char* name, VSIStatBufL* status, int flags) override {
        return local_->Stat(name, status, flags);
    }
    int Unlink(const char* name) override { return local_->Unlink(name); }
    int Mkdir(const char* name, long mode) override { return local_->Mkdir(name, mode); }
    int Rmdir(const char* name) override { return local_->Rmdir(name); }
    char** ReadDirEx(const char* name, int most) override { return local_->ReadDirEx(name, most); }
    char** SiblingFiles(const char* name) override { return local_->SiblingFiles(name); }
    int Rename(const char* from, const char* to) override { return local_->Rename(from, to); }
    int IsCaseSensitive(const char* name) override { return local_->IsCaseSensitive(name); }
    bool IsLocal(const char*) override { return true; }

  private:
    VSIFilesystemHandler* local_;
};

// Once per process: the file systems GDAL keeps for every later open. The
// handlers replaced stay reachable here, as GDAL no longer holds them.
void GuardFileSystems() {
    static std::once_flag guarded;
    std::call_once(guarded, [] {
        static auto* replaced = new std::vector<VSIFilesystemHandler*>;
        replaced->push_back(VSIFileManager::GetHandler(""));
        VSIFileManager::InstallHandler("", new RegularFileSystem(replaced->back()));
        CPLStringList prefixes(VSIGetFileSystemsPrefixes());
        for (int i = 0; i < prefixes.size(); ++i) {
            const char* prefix = prefixes[i];
            std::string_view name = prefix;
            if (name.empty() || name == "/" ||
                std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(), name) !=
                    kLocalFileSystems.end()) {
                continue;
            }
            replaced->push_back(VSIFileManager::GetHandler(prefix));
            VSIFileManager::InstallHandler(prefix, new RefusingFileSystem);
        }
    });
}

// What GDAL may keep of a raster's blocks: enough for the rows being read
// (a row of tiles of a global 1' grid takes 22 MiB), and bounded, so that the
// import's memory does not grow with the grid as GDAL's default (a share of
// the machine's memory) lets it. A smaller default, or a GDAL_CACHEMAX the
// user set, stands.
void BoundBlockCache() {
    constexpr GIntBig kBlockCacheBytes = GIntBig{128} << 20;
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr &&
        GDALGetCacheMax64() > kBlockCacheBytes) {
        GDALSetCacheMax64(kBlockCacheBytes);
    }
}

std::optional<std::string> ThreadOption(const char* key) {
    const char* value = CPLGetThreadLocalConfigOption(key, nullptr);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

RasterAccessLimits::RasterAccessLimits() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        GDALAllRegister();
        BoundBlockCache();
    });
    GuardFileSystems();
    // Drivers are unloaded at every open, as whoever registers GDAL's drivers
    // again in this process brings them back.
    saved_.emplace_back("GDAL_SKIP", ThreadOption("GDAL_SKIP"));
    CPLSetThreadLocalConfigOption("GDAL_SKIP", kSkippedDrivers);
    // Silent about the drivers already gone or never built.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GetGDALDriverManager()->AutoSkipDrivers();
    CPLPopErrorHandler();
    for (auto [key, value] : kOptions) {
        saved_.emplace_back(key, ThreadOption(key));
        CPLSetThreadLocalConfigOption(key, value);
    }
}

RasterAccessLimits::~RasterAccessLimits() {
    for (const auto& [key, value] : saved_) {
        CPLSetThreadLocalConfigOption(key, value ? value->c_str() : nullptr);
    }
}

void RefuseIrregularFile(const std::string& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
        return;
    }
    throw std::runtime_error("The raster file " + path +
                             " is not a regular file (a folder, a pipe or a device): only "
                             "files can be read.");
}

}  // namespace brivane
