#include "raster_names.hpp"

#include <cpl_conv.h>
#include <cpl_minixml.h>
#include <cpl_string.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "visible_text.hpp"

namespace brivane {

namespace {

// How deep names may nest in names (a /vsi... chain) and VRTs in VRTs: far
// beyond any real file, and short of a VRT that names itself.
constexpr int kDeepest = 8;
// How much of a file GDAL reads to know a VRT by ("<VRTDataset" in it).
constexpr std::size_t kHeaderBytes = 1024;

enum class Found { Nothing, Folder, File };

// The name the user gave, for every message, and how deep the walk is.
struct Walk {
    const std::string& named;
    int depth;

    Walk Deeper() const {
        if (depth + 1 > kDeepest) {
            throw std::runtime_error("The raster file " + VisibleText(named) +
                                     " nests names or VRTs more than " +
                                     std::to_string(kDeepest) + " deep.");
        }
        return {named, depth + 1};
    }
};

[[noreturn]] void RefuseForm(std::string_view part, const std::string& why) {
    throw std::runtime_error("The import reads files on this computer only, not " +
                             VisibleText(part) + ": " + why);
}

[[noreturn]] void RefuseIrregular(const Walk& walk, std::string_view part) {
    if (part == walk.named) {
        throw std::runtime_error("The raster file " + VisibleText(part) +
                                 " is not a regular file (a folder, a pipe or a device): only "
                                 "files can be read.");
    }
    throw std::runtime_error("The raster file " + VisibleText(walk.named) + " names " +
                             VisibleText(part) +
                             ", which is not a regular file (a folder, a pipe or a device): "
                             "only files can be read.");
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

Found FoundOf(const Walk& walk, std::string_view name);

// A name without prefix: a path of the local file system.
Found OnDisk(const Walk& walk, std::string_view path) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(std::string(path)), error);
    if (!std::filesystem::exists(status)) return Found::Nothing;
    if (std::filesystem::is_regular_file(status)) return Found::File;
    if (std::filesystem::is_directory(status)) return Found::Folder;
    RefuseIrregular(walk, path);
}

// GDAL's file systems that read local files, and how each names them.
struct FileSystem {
    std::string_view prefix;
    Found (*found)(const Walk&, std::string_view rest);
};
Found InArchive(const Walk& walk, std::string_view rest);
Found InSubfile(const Walk& walk, std::string_view rest);

const std::array<FileSystem, 6> kFileSystems = {{
    {"/vsizip/", InArchive},
    {"/vsitar/", InArchive},
    {"/vsi7z/", InArchive},
    {"/vsirar/", InArchive},
    {"/vsigzip/", [](const Walk& walk, std::string_view rest) {
         return FoundOf(walk.Deeper(), rest);
     }},
    {"/vsisubfile/", InSubfile},
}};

// Whether `part` is only the start of a file system's prefix ("/vsigzip"),
// as a leading part of a chained archive's name is.
bool StartsAFileSystem(std::string_view part) {
    return std::any_of(kFileSystems.begin(), kFileSystems.end(), [part](const FileSystem& system) {
        return system.prefix.starts_with(part);
    });
}

// /vsizip/, /vsitar/, /vsi7z/, /vsirar/: the archive, then a path inside it.
// GDAL takes as the archive a leading part of the name that is a file; each
// leading part that is something on the disk is checked, so that whichever
// GDAL takes is a regular file.
Found InArchive(const Walk& walk, std::string_view rest) {
    if (!rest.empty() && rest.front() == '{') {
        const auto end = rest.find('}');
        if (end == std::string_view::npos) RefuseForm(walk.named, "its archive's name has no }.");
        return FoundOf(walk.Deeper(), rest.substr(1, end - 1)) == Found::File ? Found::File
                                                                               : Found::Nothing;
    }
    bool archive = false;
    for (std::size_t end = rest.find('/', 1);; end = rest.find('/', end + 1)) {
        const std::string_view part = rest.substr(0, end);
        if (!part.empty() && !StartsAFileSystem(part) &&
            FoundOf(walk.Deeper(), part) == Found::File) {
            archive = true;
        }
        if (end == std::string_view::npos) break;
    }
    return archive ? Found::File : Found::Nothing;
}

// /vsisubfile/offset_size,file.
Found InSubfile(const Walk& walk, std::string_view rest) {
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) RefuseForm(walk.named, "its /vsisubfile/ names no file.");
    return FoundOf(walk.Deeper(), rest.substr(comma + 1));
}



Found InFileSystem(const Walk& walk, std::string_view name) {
    for (const FileSystem& system : kFileSystems) {
        if (name.starts_with(system.prefix)) {
            return system.found(walk, name.substr(system.prefix.size()));
        }
    }
    RefuseForm(name,
               "GDAL's file systems other than /vsizip/, /vsitar/, /vsi7z/, /vsirar/, /vsigzip/ "
               "and /vsisubfile/ over local files are not read.");
}

// GTIFF_DIR:n:file and GTIFF_DIR:off:n:file.
std::string_view AfterGridNumber(std::string_view rest) {
    if (StartsWithNoCase(rest, "off:")) rest.remove_prefix(4);
    const auto colon = rest.find(':');
    if (colon == 0 || colon == std::string_view::npos ||
        !std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        return {};
    }
    return rest.substr(colon + 1);
}

// NETCDF:"file":var, NETCDF:file:var, NETCDF:file. A file named without
// quotes holds no colon: GDAL would take one of its parts as the file.
std::string_view NetcdfFile(std::string_view rest) {
    if (!rest.empty() && rest.front() == '"') {
        const auto end = rest.find('"', 1);
        return end == std::string_view::npos ? std::string_view{} : rest.substr(1, end - 1);
    }
    const auto colon = rest.find(':');
    if (colon != std::string_view::npos && rest.find(':', colon + 1) != std::string_view::npos) {
        return {};
    }
    return rest.substr(0, colon);
}

// The prefixes of the drivers the import opens with, and the file each names.
struct DriverPrefix {
    std::string_view prefix;
    std::string_view (*file)(std::string_view rest);
};

const std::array<DriverPrefix, 3> kDriverPrefixes = {{
    {"GTIFF_DIR:", AfterGridNumber},
    {"GTIFF_RAW:", [](std::string_view rest) { return rest; }},
    {"NETCDF:", NetcdfFile},
}};

// Whether `name` starts with a word and a colon, as a driver's prefix or a
// URL's scheme does.
bool HasPrefix(std::string_view name) {
    const auto colon = name.find(':');
    return colon != std::string_view::npos && colon >= 2 &&
           std::isalpha(static_cast<unsigned char>(name.front())) &&
           std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
           });
}

Found InDriverPrefix(const Walk& walk, std::string_view name) {
    for (const DriverPrefix& driver : kDriverPrefixes) {
        if (!StartsWithNoCase(name, driver.prefix)) continue;
        const std::string_view file = driver.file(name.substr(driver.prefix.size()));
        if (file.empty()) RefuseForm(name, "GDAL's form of this name is not clear.");
        return FoundOf(walk.Deeper(), file);
    }
    RefuseForm(name, "its prefix " + VisibleText(name.substr(0, name.find(':') + 1)) +
                         " is none that the import reads (GTIFF_DIR:, GTIFF_RAW:, NETCDF:).");
}

Found FoundOf(const Walk& walk, std::string_view name) {
    if (name.find("<VRTDataset") != std::string_view::npos) {
        RefuseForm("a VRT written as the name", "only files are read.");
    }
    if (StartsWithNoCase(name, "/vsi")) return InFileSystem(walk, name);
    if (HasPrefix(name)) return InDriverPrefix(walk, name);
    return OnDisk(walk, name);
}

// Whether the file `name` is a VRT, as GDAL knows one: "<VRTDataset" in its
// first bytes.
bool IsVrt(const std::string& name) {
    VSILFILE* file = VSIFOpenL(name.c_str(), "rb");
    if (file == nullptr) return false;
    std::string header(kHeaderBytes, '\0');
    header.resize(VSIFReadL(header.data(), 1, header.size(), file));
    VSIFCloseL(file);
    return header.find("<VRTDataset") != std::string::npos;
}

void CheckFile(const Walk& walk, const std::string& name);

struct XmlTree {
    void operator()(CPLXMLNode* node) const { CPLDestroyXMLNode(node); }
};

// Every element of a VRT: no raw band, and each source a file of the same
// kind (nested VRTs too), relative to the VRT where it says so.
void CheckVrtElements(const Walk& walk, const CPLXMLNode* node, const std::string& folder) {
    for (; node != nullptr; node = node->psNext) {
        if (node->eType != CXT_Element) continue;
        const char* subClass = CPLGetXMLValue(node, "subClass", "");
        if (EQUAL(node->pszValue, "VRTRasterBand") && EQUAL(subClass, "VRTRawRasterBand")) {
            throw std::runtime_error("The raster file " + VisibleText(walk.named) +
                                     " is a VRT with a raw band (VRTRawRasterBand), which "
                                     "reads a file's bytes whatever it holds: only VRTs over "
                                     "rasters can be read.");
        }
        if (EQUAL(node->pszValue, "SourceFilename") || EQUAL(node->pszValue, "SourceDataset")) {
            std::string source = CPLGetXMLValue(node, nullptr, "");
            if (CPLTestBool(CPLGetXMLValue(node, "relativeToVRT", "0"))) {
                source = CPLProjectRelativeFilename(folder.c_str(), source.c_str());
            }
            CheckFile(walk.Deeper(), source);
        }
        CheckVrtElements(walk, node->psChild, folder);
    }
}

void CheckVrt(const Walk& walk, const std::string& name) {
    std::unique_ptr<CPLXMLNode, XmlTree> tree(CPLParseXMLFile(name.c_str()));
    if (!tree) return;  // GDAL will say what is wrong with it
    CheckVrtElements(walk, tree.get(), CPLGetPath(name.c_str()));
}

void CheckFile(const Walk& walk, const std::string& name) {
    const Found found = FoundOf(walk, name);
    if (found == Found::Folder) RefuseIrregular(walk, name);
    if (found == Found::Nothing) {
        if (name == walk.named) {
            throw std::runtime_error("The raster file " + VisibleText(name) +
                                     " is no file on this computer.");
        }
        throw std::runtime_error("The raster file " + VisibleText(walk.named) + " names " +
                                 VisibleText(name) + ", which is no file on this computer.");
    }
    // A driver's prefix names a file of that driver, never a VRT.
    if (!HasPrefix(name) && IsVrt(name)) CheckVrt(walk, name);
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (StartsWithNoCase(text.substr(i), part)) return true;
    }
    return false;
}

}  // namespace

void CheckRasterName(const std::string& name) {
    CheckFile(Walk{name, 0}, name);
}

std::string CompressedStreamOf(const std::string& name) {
    for (std::string_view stream : {"/vsigzip/", "/vsizip/", "/vsi7z/", "/vsirar/"}) {
        if (name.find(stream) != std::string::npos) return std::string(stream);
    }
    const auto tar = name.find("/vsitar/");
    if (tar != std::string::npos &&
        (ContainsNoCase(name.substr(tar), ".gz") || ContainsNoCase(name.substr(tar), ".tgz"))) {
        return "/vsitar/";
    }
    return "";
}

}  // namespace brivane
