#include "model_file.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>

#include "checked_reader.hpp"
#include "report_codes.hpp"

namespace undix {

namespace {

constexpr std::uint8_t kGeodeticFlag = 0x01;
constexpr std::uint8_t kGridFlag = 0x02;
// magic (2), u32, u8, u8, f64, char[31]: the flags byte follows them
constexpr std::uint64_t kBodyUnusedBytes = 4 + 1 + 1 + 8 + 31;
// ellipsoid text and its two parameters, before the six doubles of the extent
constexpr std::uint64_t kGeodeticEllipsoidBytes = 31 + 8 + 8;

std::int32_t DivisorOf(std::uint8_t septype) {
    switch (septype) {
        case 1: return 1000;
        case 2: return 100;
        case 4: return 1;
        default: return 0;
    }
}

bool IsUsableSpacing(double spacing) {
    return std::isfinite(spacing) && spacing > 0;
}

// The six doubles of a coordinate block, in file order.
bool ReadExtent(CheckedReader& file, ModelGrid& model) {
    double rowMin, columnMin, rowMax, columnMax;
    if (!file.ReadF64(rowMin) || !file.ReadF64(columnMin) || !file.ReadF64(rowMax) ||
        !file.ReadF64(columnMax) || !file.ReadF64(model.rowSpacing) ||
        !file.ReadF64(model.columnSpacing)) {
        return false;
    }
    model.limite = {rowMin, rowMax, columnMin, columnMax};
    return IsUsableSpacing(model.rowSpacing) && IsUsableSpacing(model.columnSpacing);
}

// Reads up to and including the flags byte; leaves the reader on the block.
int ReadBodyStart(CheckedReader& file, std::uint8_t& flags) {
    std::uint16_t bodyOffset, magic;
    if (!file.ReadU16(bodyOffset) || !file.Seek(bodyOffset)) return kModelUnreadable;
    if (!file.ReadU16(magic) || magic != kModelMagic) return kModelUnreadable;
    if (!file.Skip(kBodyUnusedBytes) || !file.ReadU8(flags)) return kModelUnreadable;
    return 0;
}

int ReadCoordinateBlock(CheckedReader& file, std::uint8_t flags, ModelGrid& model) {
    if (flags & kGeodeticFlag) {
        model.kind = CoordinateKind::Geodetic;
        if (!file.Skip(kGeodeticEllipsoidBytes)) return kModelUnreadable;
    } else if (flags & kGridFlag) {
        model.kind = CoordinateKind::Grid;
    } else {
        return kNoCoordinateBlock;
    }
    return ReadExtent(file, model) ? 0 : kModelUnreadable;
}

int ReadMatrixHeader(CheckedReader& file, ModelGrid& model) {
    std::uint8_t septype;
    if (!file.ReadU8(septype) || !file.ReadF32(model.basevalue) || !file.ReadU32(model.columns) ||
        !file.ReadU32(model.count)) {
        return kModelUnreadable;
    }
    model.divisor = DivisorOf(septype);
    if (model.divisor == 0 || model.columns == 0 || model.count < model.columns) {
        return kModelUnreadable;
    }
    return 0;
}

// Reads the values and the checksum field after them, once the file's length
// has been found to hold them.
int ReadValues(CheckedReader& file, ModelGrid& model) {
    constexpr std::uint64_t kChecksumBytes = 2;
    std::uint64_t valueBytes = std::uint64_t{model.count} * sizeof(std::int16_t);
    if (file.Remaining() < valueBytes + kChecksumBytes) return kModelUnreadable;
    if (!model.values.Load(file, model.count)) return kModelUnreadable;
    std::uint16_t checksum;
    return file.ReadU16(checksum) ? 0 : kModelUnreadable;
}

}  // namespace

int LoadModel(const std::string& path, ModelGrid& model) {
    // A folder opens for reading on some systems, but it is no model file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return kModelNotOpened;
    std::FILE* handle = std::fopen(path.c_str(), "rb");
    if (handle == nullptr) return kModelNotOpened;
    CheckedReader file(handle);
    std::uint8_t flags = 0;
    int result = ReadBodyStart(file, flags);
    if (result == 0) result = ReadCoordinateBlock(file, flags, model);
    if (result == 0) result = ReadMatrixHeader(file, model);
    try {
        if (result == 0) result = ReadValues(file, model);
    } catch (const std::bad_alloc&) {
        result = kModelUnreadable;
    }
    return result;
}

}  // namespace undix
