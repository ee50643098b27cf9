/*
 * Finds its way through a model file by offsets: the first two bytes give the start of the body,
 * the flags there tell whether an ellipsoid block comes before the extent, and the value count
 * gives the place of the stored checksum. ReadStoredHeader works out the block positions and hands
 * them to helpers that each seek for themselves. A failed seek or read in one of them makes the
 * whole result empty, so no half-filled header is returned.
 */
#include "stored_header.hpp"

#include <cstdio>
#include <vector>

#include "checked_reader.hpp"
#include "model_format.hpp"

namespace udm {

namespace {

namespace format = model_format;

// The count's place among the fields after the extent: units code, base
// value, columns, count.
constexpr std::uint64_t kCountOffset = 1 + 4 + 4;

// Cuts at the first NUL before trimming, so spaces in front of the NUL go too: "AB  \0x" becomes
// "AB". In a name of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0 and the name
// becomes empty.
std::string TrimmedName(const std::vector<std::uint8_t>& bytes) {
    std::string name(bytes.begin(), bytes.end());
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::optional<Ellipsoid> ReadEllipsoid(undix::CheckedReader& file, std::uint64_t blockStart) {
    std::vector<std::uint8_t> name(format::kTextBytes);
    Ellipsoid ellipsoid;
    if (!file.Seek(blockStart) || !file.ReadBytes(name) || !file.ReadF64(ellipsoid.semiMajorAxis) ||
        !file.ReadF64(ellipsoid.flattening)) {
        return std::nullopt;
    }
    ellipsoid.name = TrimmedName(name);
    return ellipsoid;
}

// The checksum of the header bytes it covers: from after the magic up to the
// first value.
bool ChecksumHeader(undix::CheckedReader& file, std::uint64_t from, std::uint64_t to,
                    StoredHeader& header) {
    // The sizes are unsigned, so `to` must not lie below `from`.
    std::vector<std::uint8_t> bytes(to - from);
    if (!file.Seek(from) || !file.ReadBytes(bytes)) return false;
    header.headerChecksum = format::Checksum(bytes);
    return true;
}

bool ReadMatrixFields(undix::CheckedReader& file, std::uint64_t unitsStart, StoredHeader& header) {
    std::uint32_t count = 0;
    if (!file.Seek(unitsStart) || !file.ReadU8(header.unitsCode) ||
        !file.Seek(unitsStart + kCountOffset) || !file.ReadU32(count)) {
        return false;
    }
    // The count is widened to 64 bits so that a large one cannot wrap the product.
    std::uint64_t valuesEnd =
        unitsStart + format::kMatrixHeaderBytes + format::kValueBytes * std::uint64_t{count};
    header.announcedLength = valuesEnd + format::kChecksumBytes;
    if (!file.Seek(valuesEnd) || !file.ReadU16(header.storedChecksum)) return false;
    // The reader now stands just after the checksum field, so what remains is the bytes beyond the
    // announced end; with none, both lengths are equal.
    header.fileLength = header.announcedLength + file.Remaining();
    return true;
}

}  // namespace

std::optional<StoredHeader> ReadStoredHeader(const std::string& path) {
    std::FILE* handle = std::fopen(path.c_str(), "rb");
    if (handle == nullptr) return std::nullopt;
    undix::CheckedReader file(handle);
    StoredHeader header;
    std::uint16_t bodyStart = 0;
    if (!file.ReadU16(bodyStart) || !file.Seek(bodyStart + format::kFlagsOffset) ||
        !file.ReadU8(header.flags)) {
        return std::nullopt;
    }
    bool geographical = (header.flags & format::kGeographicalFlag) != 0;
    std::uint64_t blockStart = bodyStart + format::kBlockOffset;
    std::uint64_t unitsStart =
        blockStart + (geographical ? format::kEllipsoidBytes : 0) + format::kExtentBytes;
    if (!ChecksumHeader(file, bodyStart + format::kMagicBytes,
                        unitsStart + format::kMatrixHeaderBytes, header) ||
        !ReadMatrixFields(file, unitsStart, header)) {
        return std::nullopt;
    }
    // Seeks back to the block passed over above; for other models the ellipsoid stays empty.
    if (geographical && !(header.ellipsoid = ReadEllipsoid(file, blockStart))) return std::nullopt;
    return header;
}

}  // namespace udm
