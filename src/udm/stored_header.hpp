// The fields of a model file that the calculator's loader reads past without
// keeping: the flags, the ellipsoid of a geographical model, the units code,
// the checksum field and the lengths the header announces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace udm {

struct Ellipsoid {
    std::string name;
    double semiMajorAxis = 0;  // metres
    double flattening = 0;     // as stored: f, not 1 / f
};

struct StoredHeader {
    std::uint8_t flags = 0;
    std::uint8_t unitsCode = 0;
    std::optional<Ellipsoid> ellipsoid;  // geographical models only
    std::uint64_t fileLength = 0;
    std::uint64_t announcedLength = 0;  // up to and including the checksum field
    std::uint16_t storedChecksum = 0;
    // The checksum of the bytes after the magic up to the first value: the
    // file's checksum if it held no values.
    std::uint16_t headerChecksum = 0;
};

// Reads those fields from a file the loader has accepted; nothing when the
// file cannot be read again or no longer holds them.
std::optional<StoredHeader> ReadStoredHeader(const std::string& path);

}  // namespace udm
