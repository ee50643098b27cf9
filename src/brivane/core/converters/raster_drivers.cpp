#include "raster_drivers.hpp"

#include <cpl_error.h>
#include <gdal_priv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace brivane {

namespace {

// The formats geoid models come in: GeoTIFF; the vertical grids of PROJ
// and NOAA (GTX, NGS .bin), of the IGS (ISG), of Canada (BYN); GeographicLib's
// PGM; ESRI's ASCII grid; Surfer's three grids; ERDAS Imagine; netCDF; XYZ
// text; the raw binary grids with a header beside them (ESRI .hdr, ENVI,
// ER Mapper); and VRT, whose sources open with these same drivers.
// GDAL's open call takes them as a list ending in a null.
constexpr std::array<const char*, 18> kDrivers = {
    "GTiff", "GTX",  "ISG",   "NGSGEOID", "BYN",    "PNM", "AAIGrid", "GSAG", "GSBG",
    "GS7BG", "HFA",  "netCDF", "XYZ",     "EHdr",   "ENVI", "ERS",    "VRT",  nullptr};
constexpr std::size_t kCount = kDrivers.size() - 1;

// The drivers taken out of GDAL's list, kept alive here as GDAL no longer
// holds them.
std::vector<GDALDriver*>& SetAside() {
    static auto* drivers = new std::vector<GDALDriver*>;
    return *drivers;
}

std::mutex& SetAsideLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

const char* const* GeoidGridDrivers() {
    return kDrivers.data();
}

std::string GeoidGridDriverNames() {
    std::string names;
    for (std::size_t i = 0; i < kCount; ++i) names += (i == 0 ? "" : ", ") + std::string(kDrivers[i]);
    return names;
}

bool IsGeoidGridDriver(const char* name) {
    return std::any_of(kDrivers.begin(), kDrivers.begin() + kCount,
                       [name](const char* driver) { return std::strcmp(driver, name) == 0; });
}

void KeepOnlyGeoidGridDrivers() {
    std::lock_guard<std::mutex> held(SetAsideLock());
    GDALDriverManager* manager = GetGDALDriverManager();
    for (int i = manager->GetDriverCount() - 1; i >= 0; --i) {
        GDALDriver* driver = manager->GetDriver(i);
        if (IsGeoidGridDriver(driver->GetDescription())) continue;
        manager->DeregisterDriver(driver);
        SetAside().push_back(driver);
    }
}

std::string RefusedDriverOf(const std::string& path) {
    std::lock_guard<std::mutex> held(SetAsideLock());
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALOpenInfo file(path.c_str(), GA_ReadOnly);
    std::string found;
    for (GDALDriver* driver : SetAside()) {
        if (driver->pfnIdentify == nullptr ||
            driver->GetMetadataItem(GDAL_DCAP_RASTER) == nullptr ||
            driver->pfnIdentify(&file) <= 0) {
            continue;
        }
        const char* longName = driver->GetMetadataItem(GDAL_DMD_LONGNAME);
        found = std::string(longName != nullptr ? longName : "") + " (" +
                driver->GetDescription() + ")";
        break;
    }
    CPLPopErrorHandler();
    return found;
}

}  // namespace brivane
