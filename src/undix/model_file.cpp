#include "model_file.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <new>
#include <span>

#include "checked_reader.hpp"
#include "file_access.hpp"

namespace undix {

namespace {

namespace format = model_format;

bool IsFinite(const Limits& limite) {
    return std::isfinite(limite.rowMin) && std::isfinite(limite.rowMax) &&
           std::isfinite(limite.columnMin) && std::isfinite(limite.columnMax);
}

ModelRefusal CheckExtent(const ModelGrid& model) {
    if (!IsFinite(model.limite)) return ModelRefusal::NonFiniteLimit;
    if (!format::IsPositiveSpacing(model.rowSpacing) ||
        !format::IsPositiveSpacing(model.columnSpacing)) {
        return ModelRefusal::UnusableSpacing;
    }
    const Limits& l = model.limite;
    if (!format::CellsFitTheIndex(l.rowMin, l.rowMax, model.rowSpacing) ||
        !format::CellsFitTheIndex(l.columnMin, l.columnMax, model.columnSpacing)) {
        return ModelRefusal::TooManyCells;
    }
    return ModelRefusal::None;
}

// The six doubles of a coordinate block, in file order.
ModelRefusal ReadExtent(CheckedReader& file, ModelGrid& model) {
    double rowMin, columnMin, rowMax, columnMax;
    if (!file.ReadF64(rowMin) || !file.ReadF64(columnMin) || !file.ReadF64(rowMax) ||
        !file.ReadF64(columnMax) || !file.ReadF64(model.rowSpacing) ||
        !file.ReadF64(model.columnSpacing)) {
        return ModelRefusal::HeaderCut;
    }
    model.limite = {rowMin, rowMax, columnMin, columnMax};
    return CheckExtent(model);
}

// The ellipsoid's name and its two parameters, which the calculator does not
// use but which must still be numbers.
ModelRefusal ReadEllipsoid(CheckedReader& file) {
    double semiMajorAxis, flattening;
    if (!file.Skip(format::kTextBytes) || !file.ReadF64(semiMajorAxis) ||
        !file.ReadF64(flattening)) {
        return ModelRefusal::HeaderCut;
    }
    if (!std::isfinite(semiMajorAxis) || !std::isfinite(flattening)) {
        return ModelRefusal::NonFiniteEllipsoid;
    }
    return ModelRefusal::None;
}

// Reads up to and including the flags byte; leaves the reader on the block.
ModelRefusal ReadBodyStart(CheckedReader& file, std::uint8_t& flags) {
    std::uint16_t bodyOffset, magic;
    if (!file.ReadU16(bodyOffset) || !file.Seek(bodyOffset) || !file.ReadU16(magic)) {
        return ModelRefusal::HeaderCut;
    }
    if (magic != format::kMagic) return ModelRefusal::BadMagic;
    if (!file.Skip(format::kDescriptionBytes) || !file.ReadU8(flags)) {
        return ModelRefusal::HeaderCut;
    }
    return ModelRefusal::None;
}

ModelRefusal ReadCoordinateBlock(CheckedReader& file, std::uint8_t flags, ModelGrid& model) {
    if (flags & format::kGeographicalFlag) {
        model.kind = CoordinateKind::Geodetic;
        ModelRefusal refusal = ReadEllipsoid(file);
        if (refusal != ModelRefusal::None) return refusal;
    } else if (flags & format::kGridFlag) {
        model.kind = CoordinateKind::Grid;
    } else {
        return ModelRefusal::NoCoordinateBlock;
    }
    return ReadExtent(file, model);
}

ModelRefusal ReadMatrixHeader(CheckedReader& file, ModelGrid& model) {
    std::uint8_t unitsCode;
    if (!file.ReadU8(unitsCode) || !file.ReadF32(model.basevalue) || !file.ReadU32(model.columns) ||
        !file.ReadU32(model.count)) {
        return ModelRefusal::HeaderCut;
    }
    model.divisor = format::DivisorOf(unitsCode);
    if (model.divisor == 0) return ModelRefusal::UnknownUnitsCode;
    if (!std::isfinite(model.basevalue)) return ModelRefusal::NonFiniteBaseValue;
    if (model.columns == 0) return ModelRefusal::NoColumns;
    if (model.count < model.columns) return ModelRefusal::FewerValuesThanColumns;
    return ModelRefusal::None;
}

// Reads the values and the checksum field after them, once the file's length
// has been found to hold them.
ModelRefusal ReadValues(CheckedReader& file, ModelGrid& model) {
    std::uint64_t valueBytes = std::uint64_t{model.count} * format::kValueBytes;
    if (file.Remaining() < valueBytes + format::kChecksumBytes) return ModelRefusal::ValuesCut;
    model.values.resize(model.count);
    auto bytes = std::as_writable_bytes(std::span(model.values));
    if (!file.ReadBytes({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()})) {
        return ModelRefusal::ValuesCut;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (auto& value : model.values) {
            auto bits = static_cast<std::uint16_t>(value);
            value = static_cast<std::int16_t>((bits >> 8) | (bits << 8));
        }
    }
    std::uint16_t checksum;
    return file.ReadU16(checksum) ? ModelRefusal::None : ModelRefusal::ValuesCut;
}

}  // namespace

ModelRefusal LoadModel(const std::string& path, ModelGrid& model) {
    std::FILE* handle = platform::OpenRegularFile(path);
    if (handle == nullptr) return ModelRefusal::NotOpened;
    CheckedReader file(handle);
    std::uint8_t flags = 0;
    ModelRefusal refusal = ReadBodyStart(file, flags);
    if (refusal == ModelRefusal::None) refusal = ReadCoordinateBlock(file, flags, model);
    if (refusal == ModelRefusal::None) refusal = ReadMatrixHeader(file, model);
    try {
        if (refusal == ModelRefusal::None) refusal = ReadValues(file, model);
    } catch (const std::bad_alloc&) {
        refusal = ModelRefusal::OutOfMemory;
    }
    return refusal;
}

}  // namespace undix
