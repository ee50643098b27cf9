/*
 * Loads a model file into a ModelGrid, or returns the first reason found to refuse it. LoadModel
 * opens the file and has the header parsed, TakeHeader copies and checks its fields, and
 * ReadValues then loads the node values and the stored checksum. Each stage runs only while the
 * refusal is still None. The grid is filled along the way, so after a refusal it may hold part of
 * a model and must not be used.
 */
#include "model_file.hpp"

#include <cmath>
#include <cstdio>
#include <new>

#include "checked_reader.hpp"
#include "file_access.hpp"

namespace undix {

namespace {

namespace format = model_format;

ModelRefusal RefusalFor(format::HeaderFault fault) {
    switch (fault) {
        case format::HeaderFault::None: return ModelRefusal::None;
        case format::HeaderFault::Cut: return ModelRefusal::HeaderCut;
        case format::HeaderFault::BadMagic: return ModelRefusal::BadMagic;
        case format::HeaderFault::NoCoordinateBlock: return ModelRefusal::NoCoordinateBlock;
    }
    // Reached for a value outside the listed enumerators, which is refused rather than taken as a
    // good header.
    return ModelRefusal::HeaderCut;
}

bool IsFinite(const Limits& limite) {
    return std::isfinite(limite.rowMin) && std::isfinite(limite.rowMax) &&
           std::isfinite(limite.columnMin) && std::isfinite(limite.columnMax);
}

// The ellipsoid's parameters, which the calculator does not use but which
// must still be numbers.
ModelRefusal CheckEllipsoid(const format::ModelHeader& header) {
    // A header without an ellipsoid is accepted, as there is nothing to check.
    if (!header.ellipsoid) return ModelRefusal::None;
    if (!std::isfinite(header.ellipsoid->semiMajorAxis) ||
        !std::isfinite(header.ellipsoid->flattening)) {
        return ModelRefusal::NonFiniteEllipsoid;
    }
    return ModelRefusal::None;
}

ModelRefusal CheckExtent(const ModelGrid& model) {
    // The order matters: the cell check below works on limits already known to be finite and
    // spacings already accepted.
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

ModelRefusal CheckMatrix(const ModelGrid& model) {
    // A divisor of 0 marks a units code that is not known. It has to stop here because
    // NodeGrid::Scaled divides by this number.
    if (model.divisor == 0) return ModelRefusal::UnknownUnitsCode;
    if (!std::isfinite(model.basevalue)) return ModelRefusal::NonFiniteBaseValue;
    // Tested before the count, since no unsigned count is less than 0 columns and the next check
    // would let such a model pass.
    if (model.columns == 0) return ModelRefusal::NoColumns;
    // At least one full row is required: with 10 columns, 9 values are refused and 10 are enough.
    if (model.count < model.columns) return ModelRefusal::FewerValuesThanColumns;
    return ModelRefusal::None;
}

// The model's fields from the header, checked in file order.
ModelRefusal TakeHeader(const format::ModelHeader& header, ModelGrid& model) {
    model.kind = header.Geographical() ? CoordinateKind::Geodetic : CoordinateKind::Grid;
    ModelRefusal refusal = CheckEllipsoid(header);
    if (refusal != ModelRefusal::None) return refusal;
    const format::StoredExtent& e = header.extent;
    model.limite = {e.rowMin, e.rowMax, e.columnMin, e.columnMax};
    model.rowSpacing = e.rowSpacing;
    model.columnSpacing = e.columnSpacing;
    refusal = CheckExtent(model);
    if (refusal != ModelRefusal::None) return refusal;
    model.divisor = format::DivisorOf(header.unitsCode);
    model.basevalue = header.baseValue;
    model.columns = header.columns;
    model.count = header.count;
    return CheckMatrix(model);
}

// Reads the values and the checksum field after them, once the file's length
// has been found to hold them.
ModelRefusal ReadValues(format::CheckedReader& file, ModelGrid& model,
                        std::uint16_t& storedChecksum) {
    // Widened before multiplying so that a large count cannot wrap to a small size and pass the
    // length check: 3,000,000,000 values of 2 bytes need 6,000,000,000 bytes, more than 32 bits
    // hold.
    std::uint64_t valueBytes = std::uint64_t{model.count} * format::kValueBytes;
    if (file.Remaining() < valueBytes + format::kChecksumBytes) return ModelRefusal::ValuesCut;
    if (!model.values.Load(file, model.count)) return ModelRefusal::ValuesCut;
    return file.ReadU16(storedChecksum) ? ModelRefusal::None : ModelRefusal::ValuesCut;
}

}  // namespace

ModelRefusal LoadModel(const std::string& path, ModelGrid& model, ModelFileFields* fields) {
    std::FILE* handle = platform::OpenRegularFile(path);
    if (handle == nullptr) return ModelRefusal::NotOpened;
    format::CheckedReader file(handle);
    ModelFileFields read;
    read.fileLength = file.Length();
    // The same object receives the header here, feeds TakeHeader and later takes the checksum.
    ModelRefusal refusal = RefusalFor(format::ReadModelHeader(file, read));
    if (refusal == ModelRefusal::None) refusal = TakeHeader(read, model);
    try {
        if (refusal == ModelRefusal::None) refusal = ReadValues(file, model, read.storedChecksum);
    } catch (const std::bad_alloc&) {
        // Running out of memory while loading the values becomes an ordinary refusal instead of an
        // exception for the caller.
        refusal = ModelRefusal::OutOfMemory;
    }
    // Copied after a refusal too, so the caller can see what was read up to that point. A file
    // that could not be opened returns earlier and leaves the caller's fields as they were.
    if (fields != nullptr) *fields = read;
    return refusal;
}

}  // namespace undix
