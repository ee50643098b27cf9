/*
 * The constructor parses the start of the file and, when the header needs rewriting, puts two
 * files in /vsimem/: a new header and a sparse-file layout that joins it to the original values.
 * The name to open then points at the layout; on every early return it stays the given path. The
 * destructor removes both files, so the object must outlive any opening by that name.
 */
#include "raster_isg_view.hpp"

#include <cpl_string.h>
#include <cpl_vsi.h>

#include <atomic>
#include <filesystem>
#include <optional>

#include "raster_file_start.hpp"
#include "raster_isg_header.hpp"

namespace brivane {

namespace {

// Enough for any ISG header (GDAL's autotests have one of 1.3 kB).
constexpr std::size_t kHeaderBytesRead = 64 * 1024;

std::string Xml(const std::string& text) {
    char* escaped = CPLEscapeString(text.c_str(), -1, CPLES_XML);
    std::string result = escaped;
    CPLFree(escaped);
    return result;
}

// `to` is an offset in the joined file, `from` one in `file`; escaping keeps a path with & or <
// valid XML.
std::string Region(const std::string& file, std::uint64_t to, std::uint64_t from,
                   std::uint64_t length) {
    return "<SubfileRegion><Filename relative=\"0\">" + Xml(file) +
           "</Filename><DestinationOffset>" + std::to_string(to) +
           "</DestinationOffset><SourceOffset>" + std::to_string(from) +
           "</SourceOffset><RegionLength>" + std::to_string(length) +
           "</RegionLength></SubfileRegion>";
}

void WriteMemoryFile(const std::string& name, const std::string& text) {
    VSILFILE* file = VSIFOpenL(name.c_str(), "wb");
    if (file == nullptr) return;
    VSIFWriteL(text.data(), 1, text.size(), file);
    VSIFCloseL(file);
}

}  // namespace

IsgView::IsgView(const std::string& path) : openName_(path) {
    std::optional<IsgHeader> header = ParseIsgHeader(FileStart(path, kHeaderBytesRead));
    if (!header || !GdalNeedsCellEdgeHeader(*header)) return;
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    // Without the size test the unsigned subtraction below would wrap round.
    if (error || size < header->dataOffset) return;
    // Atomic, so views made at once in several threads get different names.
    static std::atomic<unsigned long> views{0};
    const std::string stem = "/vsimem/brivane_isg_view_" + std::to_string(++views);
    headerFile_ = stem + ".head";
    layoutFile_ = stem + ".xml";
    const std::string head = CellEdgeHeader(*header);
    const std::uint64_t values = size - header->dataOffset;
    WriteMemoryFile(headerFile_, head);
    // With a new header of 300 bytes, a file of 10000 and dataOffset 1500, the values take 8500
    // bytes, placed at 300, and Length is 8800.
    WriteMemoryFile(layoutFile_, "<VSISparseFile><Length>" + std::to_string(head.size() + values) +
                                     "</Length>" + Region(headerFile_, 0, 0, head.size()) +
                                     Region(std::filesystem::absolute(path).string(), head.size(),
                                            header->dataOffset, values) +
                                     "</VSISparseFile>");
    openName_ = "/vsisparse/" + layoutFile_;
}

IsgView::~IsgView() {
    if (!layoutFile_.empty()) VSIUnlink(layoutFile_.c_str());
    if (!headerFile_.empty()) VSIUnlink(headerFile_.c_str());
}

}  // namespace brivane
