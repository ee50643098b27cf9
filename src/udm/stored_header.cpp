#include "stored_header.hpp"

#include <cstdio>
#include <numeric>
#include <vector>

#include "checked_reader.hpp"

namespace udm {

namespace {

// Offsets from the body's start B, and sizes.
constexpr std::uint64_t kMagicBytes = 2;
constexpr std::uint64_t kFlagsOffset = 47;
constexpr std::uint64_t kBlockOffset = 48;
constexpr std::uint64_t kGeodeticBlockBytes = 95;
constexpr std::uint64_t kGridBlockBytes = 48;
constexpr std::uint64_t kEllipsoidNameBytes = 31;
constexpr std::uint8_t kGeodeticFlag = 0x01;
// From the units code C: units code, base value, columns, then the count.
constexpr std::uint64_t kCountOffset = 9;
constexpr std::uint64_t kMatrixHeaderBytes = 13;
constexpr std::uint64_t kChecksumBytes = 2;

std::string TrimmedName(const std::vector<std::uint8_t>& bytes) {
    std::string name(bytes.begin(), bytes.end());
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::optional<Ellipsoid> ReadEllipsoid(undix::CheckedReader& file, std::uint64_t blockStart) {
    std::vector<std::uint8_t> name(kEllipsoidNameBytes);
    Ellipsoid ellipsoid;
    if (!file.Seek(blockStart) || !file.ReadBytes(name) || !file.ReadF64(ellipsoid.semiMajorAxis) ||
        !file.ReadF64(ellipsoid.flattening)) {
        return std::nullopt;
    }
    ellipsoid.name = TrimmedName(name);
    return ellipsoid;
}

// The byte sum of the checksummed header bytes: from after the magic up to
// the first value.
bool SumHeaderBytes(undix::CheckedReader& file, std::uint64_t from, std::uint64_t to,
                    StoredHeader& header) {
    std::vector<std::uint8_t> bytes(to - from);
    if (!file.Seek(from) || !file.ReadBytes(bytes)) return false;
    header.headerByteSum =
        static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0}));
    return true;
}

bool ReadMatrixFields(undix::CheckedReader& file, std::uint64_t unitsStart, StoredHeader& header) {
    std::uint32_t count = 0;
    if (!file.Seek(unitsStart) || !file.ReadU8(header.unitsCode) ||
        !file.Seek(unitsStart + kCountOffset) || !file.ReadU32(count)) {
        return false;
    }
    std::uint64_t valuesEnd = unitsStart + kMatrixHeaderBytes + 2 * std::uint64_t{count};
    header.announcedLength = valuesEnd + kChecksumBytes;
    if (!file.Seek(valuesEnd) || !file.ReadU16(header.storedChecksum)) return false;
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
    if (!file.ReadU16(bodyStart) || !file.Seek(bodyStart + kFlagsOffset) ||
        !file.ReadU8(header.flags)) {
        return std::nullopt;
    }
    bool geodetic = (header.flags & kGeodeticFlag) != 0;
    std::uint64_t blockStart = bodyStart + kBlockOffset;
    std::uint64_t unitsStart = blockStart + (geodetic ? kGeodeticBlockBytes : kGridBlockBytes);
    if (!SumHeaderBytes(file, bodyStart + kMagicBytes, unitsStart + kMatrixHeaderBytes, header) ||
        !ReadMatrixFields(file, unitsStart, header)) {
        return std::nullopt;
    }
    if (geodetic && !(header.ellipsoid = ReadEllipsoid(file, blockStart))) return std::nullopt;
    return header;
}

}  // namespace udm
