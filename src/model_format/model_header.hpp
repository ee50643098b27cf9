// Every field of a model file before its values, as stored, read from one
// open file by one function: the calculator's loader reads the header through
// it, and so do udm and the tests, so that no reader can parse it otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "checked_reader.hpp"
#include "model_format.hpp"

namespace model_format {

// The ellipsoid fields of a geographical block.
struct EllipsoidFields {
    std::string name;          // up to its first NUL, without trailing blanks
    double semiMajorAxis = 0;  // metres
    double flattening = 0;     // as stored: f, not 1 / f
};

// The six doubles of a coordinate block, in file order.
struct StoredExtent {
    double rowMin = 0, columnMin = 0, rowMax = 0, columnMax = 0;
    double rowSpacing = 0, columnSpacing = 0;
};

struct ModelHeader {
    std::uint16_t bodyOffset = 0;
    std::uint8_t flags = 0;
    std::optional<EllipsoidFields> ellipsoid;  // a geographical block only
    StoredExtent extent;
    std::uint8_t unitsCode = 0;
    float baseValue = 0;
    std::uint32_t columns = 0;
    std::uint32_t count = 0;
    // 0xFFFF minus the sum of the bytes after the magic number up to the
    // first value: the file's checksum if it held no values.
    std::uint16_t headerChecksum = 0;

    // True when the flags name the geographical block (which wins over the
    // grid block).
    bool Geographical() const { return (flags & kGeographicalFlag) != 0; }
    // Where the values start, and the file's length up to and including the
    // checksum field, as the header announces them.
    std::uint64_t ValuesOffset() const;
    std::uint64_t AnnouncedLength() const;
};

enum class HeaderFault {
    None,
    Cut,               // the file ends before its header fields do
    BadMagic,          // the magic number is not kMagic
    NoCoordinateBlock  // the flags name neither block (the fields after them are not read)
};

// Reads the header from the start of `file` into `header`, leaving the reader
// at the first value. Nothing is checked beyond what reading needs: the
// values' meaning is the reader's affair.
HeaderFault ReadModelHeader(CheckedReader& file, ModelHeader& header);

}  // namespace model_format
