/*
 * Parses what a model file holds ahead of its values into one ModelHeader and works out from it
 * where the values start and where the file should end. ReadModelHeader runs the steps on one
 * CheckedReader, whose position carries from helper to helper, so each must consume exactly its
 * own fields. ReadBodyStart comes first, because the flags it reads decide whether ellipsoid
 * fields precede the extent.
 */
#include "model_header.hpp"

#include <array>

namespace model_format {

namespace {

// The text as a name: up to its first NUL, trailing blanks dropped.
std::string TrimmedText(const std::array<std::uint8_t, kTextBytes>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool ReadEllipsoid(CheckedReader& file, std::optional<EllipsoidFields>& ellipsoid) {
    std::array<std::uint8_t, kTextBytes> name;
    EllipsoidFields fields;
    if (!file.ReadBytes(name) || !file.ReadF64(fields.semiMajorAxis) ||
        !file.ReadF64(fields.flattening)) {
        return false;
    }
    fields.name = TrimmedText(name);
    // Set only after all three reads succeed, so a cut file leaves the optional empty.
    ellipsoid = fields;
    return true;
}

bool ReadExtent(CheckedReader& file, StoredExtent& extent) {
    return file.ReadF64(extent.rowMin) && file.ReadF64(extent.columnMin) &&
           file.ReadF64(extent.rowMax) && file.ReadF64(extent.columnMax) &&
           file.ReadF64(extent.rowSpacing) && file.ReadF64(extent.columnSpacing);
}

bool ReadMatrixHeader(CheckedReader& file, ModelHeader& header) {
    return file.ReadU8(header.unitsCode) && file.ReadF32(header.baseValue) &&
           file.ReadU32(header.columns) && file.ReadU32(header.count);
}

// From the magic number to the flags byte.
HeaderFault ReadBodyStart(CheckedReader& file, ModelHeader& header) {
    std::uint16_t magic;
    if (!file.ReadU16(header.bodyOffset) || !file.Seek(header.bodyOffset) || !file.ReadU16(magic)) {
        return HeaderFault::Cut;
    }
    if (magic != kMagic) return HeaderFault::BadMagic;
    // Read, not skipped: the checksum covers them.
    std::array<std::uint8_t, kDescriptionBytes> description;
    // Started after the magic number, which the sum leaves out, and before the description, its
    // first part.
    file.StartSum();
    if (!file.ReadBytes(description) || !file.ReadU8(header.flags)) return HeaderFault::Cut;
    return HeaderFault::None;
}

}  // namespace

std::uint64_t ModelHeader::ValuesOffset() const {
    // The ellipsoid term must follow the same test as the read in ReadModelHeader, or the offset
    // and the reader's position part.
    return std::uint64_t{bodyOffset} + kBlockOffset + (Geographical() ? kEllipsoidBytes : 0) +
           kExtentBytes + kMatrixHeaderBytes;
}

std::uint64_t ModelHeader::AnnouncedLength() const {
    // Widened before multiplying: a count of 3,000,000,000 times 2 already exceeds 32 bits.
    return ValuesOffset() + std::uint64_t{count} * kValueBytes + kChecksumBytes;
}

HeaderFault ReadModelHeader(CheckedReader& file, ModelHeader& header) {
    // Clears a reused header, which could otherwise keep the ellipsoid of an earlier file.
    header = {};
    HeaderFault fault = ReadBodyStart(file, header);
    if (fault != HeaderFault::None) return fault;
    if ((header.flags & kBlockFlags) == 0) return HeaderFault::NoCoordinateBlock;
    if (header.Geographical() && !ReadEllipsoid(file, header.ellipsoid)) return HeaderFault::Cut;
    if (!ReadExtent(file, header.extent) || !ReadMatrixHeader(file, header)) {
        return HeaderFault::Cut;
    }
    // Taken before any value is read, so that the sum covers header bytes only.
    header.headerChecksum = ChecksumOfSum(file.TakeSum());
    return HeaderFault::None;
}

}  // namespace model_format
