// The exported writer calls. The first three record the model's description
// per output file; the fourth composes and writes the file, or the rows call
// writes it from rows as they come.
#include "cardelle.h"

#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "atomic_file.hpp"
#include "file_access.hpp"
#include "model_description.hpp"
#include "model_layout.hpp"
#include "row_stream.hpp"

namespace {

using cardelle::ModelDescription;

enum class Stage { Header, Body, Coordinates };

struct PendingModel {
    Stage stage = Stage::Header;
    ModelDescription description;
};

// Models whose writing has begun, by output file name; only touched under
// PendingLock(), so that callers on several threads never meet in it.
std::map<std::string, PendingModel>& PendingModels() {
    static std::map<std::string, PendingModel> models;
    return models;
}

std::mutex& PendingLock() {
    static std::mutex lock;
    return lock;
}

// The pending model of `outputFile` if it has reached `stage`.
PendingModel* PendingAt(const char* outputFile, Stage stage) {
    auto found = PendingModels().find(outputFile);
    if (found == PendingModels().end() || found->second.stage != stage) return nullptr;
    return &found->second;
}

// Runs one call's work; no exception may cross into the calling program.
template <typename Work>
int32_t Guarded(Work work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return CARDELLE_OUT_OF_MEMORY;
    } catch (...) {
        // What else can throw here (the source of temporary names, say)
        // keeps the file from being written.
        return CARDELLE_FILE_FAILED;
    }
}

// Takes the description of `outputFile` out of the pending models, once
// its three calls were made and `check` (a code from the description) finds
// the call's own arguments right: a refusal of them leaves the description
// in place for a corrected call. `code` tells why nothing was taken.
template <typename Check>
std::optional<ModelDescription> TakeDescribed(const char* outputFile, int32_t& code, Check check) {
    std::lock_guard<std::mutex> hold(PendingLock());
    auto found = PendingModels().find(outputFile);
    if (found == PendingModels().end() || found->second.stage != Stage::Coordinates) {
        code = CARDELLE_OUT_OF_ORDER;
        return std::nullopt;
    }
    code = check(found->second.description);
    if (code != CARDELLE_OK) return std::nullopt;
    ModelDescription description = std::move(found->second.description);
    PendingModels().erase(found);
    return description;
}

std::optional<ModelDescription> TakeDescribed(const char* outputFile) {
    int32_t code = CARDELLE_OK;
    return TakeDescribed(outputFile, code, [](const ModelDescription&) { return CARDELLE_OK; });
}

// The points call's arguments for `description`: a table, the count of the
// body, an offset the file holds, and every point at its own node.
int32_t CheckPoints(const ModelDescription& description, const double* points, int32_t n,
                    double offset) {
    if (points == nullptr || n != description.n || !cardelle::IsWritableOffset(offset)) {
        return CARDELLE_BAD_ARGUMENT;
    }
    std::span<const double> table(points, 4 * (static_cast<std::size_t>(n) + 1));
    return cardelle::FirstMisplacedPoint(description, table) ? CARDELLE_BAD_ARGUMENT : CARDELLE_OK;
}

// Composed and written outside the lock: models of other names go on meanwhile.
int32_t WritePoints(const char* outputFile, const double* points, int32_t n, double offset) {
    int32_t code = CARDELLE_OK;
    std::optional<ModelDescription> described =
        TakeDescribed(outputFile, code, [&](const ModelDescription& description) {
            return CheckPoints(description, points, n, offset);
        });
    if (!described) return code;
    const ModelDescription& description = *described;

    std::span<const double> table(points, 4 * (static_cast<std::size_t>(n) + 1));
    cardelle::Layout layout = cardelle::ComposeModelFile(description, table, offset);
    if (layout.error == cardelle::LayoutError::BadArgument) return CARDELLE_BAD_ARGUMENT;
    if (layout.error == cardelle::LayoutError::ValueTooLarge) return CARDELLE_VALUE_TOO_LARGE;
    return platform::WriteFileAtomically(outputFile, layout.bytes) ? CARDELLE_OK
                                                                   : CARDELLE_FILE_FAILED;
}

int32_t WriteRows(const char* outputFile, double offset, CardelleRowSource source, void* context) {
    std::optional<ModelDescription> described = TakeDescribed(outputFile);
    if (!described) return CARDELLE_OUT_OF_ORDER;
    return cardelle::StreamModelFile(outputFile, *described, offset, source, context);
}

}  // namespace

extern "C" {

int32_t CARDELLE_CALL WriteHeaderFileUDM(const char* outputFile) {
    if (outputFile == nullptr) return CARDELLE_BAD_ARGUMENT;
    return Guarded([&] {
        std::lock_guard<std::mutex> hold(PendingLock());
        PendingModels()[outputFile] = PendingModel{};
        return CARDELLE_OK;
    });
}

int32_t CARDELLE_CALL WriteBodyFileUDM(const char* outputFile, int16_t flags, int32_t n) {
    if (outputFile == nullptr || n < 1) return CARDELLE_BAD_ARGUMENT;
    return Guarded([&] {
        std::lock_guard<std::mutex> hold(PendingLock());
        PendingModel* model = PendingAt(outputFile, Stage::Header);
        if (model == nullptr) return CARDELLE_OUT_OF_ORDER;
        model->description.flags = flags;
        model->description.n = n;
        model->stage = Stage::Body;
        return CARDELLE_OK;
    });
}

int32_t CARDELLE_CALL WriteCoordTypeFileUDM(const char* outputFile, int16_t coordinateType,
                                            int16_t unitsCode, double x1, double y1, double xn,
                                            double yn, double spacingX, double spacingY,
                                            double /*offset: the points call carries it*/,
                                            int32_t rowCount, int32_t n, const char* ellipsoidName,
                                            double semiMajorAxis, double flattening) {
    if (outputFile == nullptr) return CARDELLE_BAD_ARGUMENT;
    return Guarded([&] {
        std::lock_guard<std::mutex> hold(PendingLock());
        PendingModel* model = PendingAt(outputFile, Stage::Body);
        if (model == nullptr) return CARDELLE_OUT_OF_ORDER;
        ModelDescription d = model->description;
        if (n != d.n) return CARDELLE_BAD_ARGUMENT;
        d.coordinateType = coordinateType;
        d.unitsCode = unitsCode;
        d.x1 = x1, d.y1 = y1, d.xn = xn, d.yn = yn;
        d.spacingX = spacingX, d.spacingY = spacingY;
        d.rowCount = rowCount;
        d.ellipsoidName = ellipsoidName != nullptr ? ellipsoidName : "";
        d.semiMajorAxis = semiMajorAxis;
        d.flattening = flattening;
        // Refused here, before any point is handed over: the model stays
        // where it was, and another description may follow.
        if (!cardelle::IsUsableDescription(d)) return CARDELLE_BAD_ARGUMENT;
        model->description = std::move(d);
        model->stage = Stage::Coordinates;
        return CARDELLE_OK;
    });
}

int32_t CARDELLE_CALL WritePtsFileUDM(const char* outputFile, const double* points, int32_t n,
                                      double offset) {
    if (outputFile == nullptr) return CARDELLE_BAD_ARGUMENT;
    return Guarded([&] {
        // A write beyond the caller's file-size limit fails as a full disk
        // does: the temporary file goes and the code tells it.
        platform::SizeLimitWritesFail sizeLimit;
        return WritePoints(outputFile, points, n, offset);
    });
}

int32_t CARDELLE_CALL WriteRowsFileUDM(const char* outputFile, double offset,
                                       CardelleRowSource source, void* context) {
    if (outputFile == nullptr) return CARDELLE_BAD_ARGUMENT;
    return Guarded([&] {
        platform::SizeLimitWritesFail sizeLimit;
        return WriteRows(outputFile, offset, source, context);
    });
}

}  // extern "C"
