#include "raster_access.hpp"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi_virtual.h>
#include <gdal_priv.h>

#include <array>
#include <mutex>

#include "raster_drivers.hpp"

namespace brivane {

namespace {

// GDAL's options for the import's opens and reads: a VRT may not read raw
// bands (files or pipes as raw bytes; where this GDAL knows the option, and
// refused by name where it does not) nor run Python, and a GeoTIFF with a
// negative pixel height is read bottom-up, as its georeferencing says.
constexpr std::array<std::pair<const char*, const char*>, 3> kOptions = {{
    {"GDAL_VRT_ENABLE_RAWRASTERBAND", "NO"},
    {"GDAL_VRT_ENABLE_PYTHON", "NO"},
    {"GTIFF_HONOUR_NEGATIVE_SCALEY", "YES"},
}};

// The file-system handler's interface as GDAL 3.3 to 3.10 declare it; a
// newer GDAL builds without the guard below, and the names are checked
// before the open all the same.
#define BRIVANE_GUARDS_LOCAL_FILES \
    (GDAL_VERSION_NUM >= GDAL_COMPUTE_VERSION(3, 3, 0) && \
     GDAL_VERSION_NUM < GDAL_COMPUTE_VERSION(3, 11, 0))

#if BRIVANE_GUARDS_LOCAL_FILES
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

// Once per process: GDAL's local file system, for every later open (the
// side files GDAL looks for beside a raster, .aux.xml, .hdr, .ovr, are not
// named by the user). The handler replaced stays reachable here, as GDAL no
// longer holds it.
void GuardLocalFiles() {
    static std::once_flag guarded;
    std::call_once(guarded, [] {
        static VSIFilesystemHandler* replaced = VSIFileManager::GetHandler("");
        VSIFileManager::InstallHandler("", new RegularFileSystem(replaced));
    });
}
#else
void GuardLocalFiles() {}
#endif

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
    GuardLocalFiles();
    KeepOnlyGeoidGridDrivers();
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

}  // namespace brivane
