/*
 * Forwards the model writer's calls to functions looked up by name in a shared library. Ready
 * loads the library on demand and must return true before the four required write calls, which use
 * the stored pointers unchecked. Rows travel the other way: the library calls FillRequestedRow,
 * which passes each request to the caller's GridRows.
 */
#include "cardelle_binding.hpp"

#include "paths.hpp"

namespace brivane {

// The library of the interface this program was built against, never another.
const std::string CardelleBinding::kLibraryName =
    platform::SharedLibraryFileName("Cardelle", CARDELLE_VERSION_MAJOR);

// An empty path_ stands for an unknown folder; Ready tests for it before it tries to load.
CardelleBinding::CardelleBinding(std::optional<std::string> folder)
    // Joined as text: a folder named outside the ANSI code page stays UTF-8.
    : path_(folder ? platform::JoinPath(*folder, kLibraryName) : std::string()) {}

CardelleBinding::~CardelleBinding() = default;

namespace {

// Function is deduced from the member passed in, so the cast takes its signature from cardelle.h.
// Only the first name not found is kept in `missing`.
template <typename Function>
bool Find(const platform::SharedLibrary& library, const char* name, Function& function,
          std::string& missing) {
    function = reinterpret_cast<Function>(library.Find(name));
    if (function == nullptr && missing.empty()) missing = name;
    return function != nullptr;
}

// Hands the library's requests for rows to `context`, a GridRows.
std::int32_t CARDELLE_CALL FillRequestedRow(void* context, std::int32_t row, double* separations,
                                            std::int32_t columns) {
    try {
        auto& rows = *static_cast<GridRows*>(context);
        // The library goes on at 0 and stops at anything else, so a false from FillRow ends the
        // writing.
        return rows.FillRow(row, {separations, static_cast<std::size_t>(columns)}) ? 0 : 1;
    } catch (...) {
        return 1;  // nothing may cross into the library
    }
}

}  // namespace

bool CardelleBinding::Load(std::string& missing, std::string& reason) {
    // A library already open is not opened again when Ready is called after a failed lookup. When
    // opening fails, `missing` stays empty, which is how Ready tells the two failures apart.
    if (!library_.IsOpen() && !library_.Open(path_, reason)) return false;
    bool found = Find(library_, "WriteHeaderFileUDM", header_, missing);
    // Find stands left of && so that it runs even after an earlier miss and every pointer is set.
    found = Find(library_, "WriteBodyFileUDM", body_, missing) && found;
    found = Find(library_, "WriteCoordTypeFileUDM", coordinates_, missing) && found;
    found = Find(library_, "WritePtsFileUDM", points_, missing) && found;
    // Optional: without it a grid goes through the point table.
    rows_ = reinterpret_cast<decltype(rows_)>(library_.Find("WriteRowsFileUDM"));
    return found;
}

bool CardelleBinding::Ready(UserInterface& ui) {
    // rows_ is left out because the library may lack it; StreamsRows answers for it.
    if (points_ != nullptr && header_ != nullptr && body_ != nullptr && coordinates_ != nullptr) {
        return true;
    }
    if (path_.empty()) {
        ui.ShowMessage(MessageStyle::Critical, "Brivane",
                       "The folder of this program cannot be determined, so the model writer "
                       "library " +
                           kLibraryName + " is not loaded.",
                       MessageButtons::Ok);
        return false;
    }
    std::string missing, reason;
    if (Load(missing, reason)) return true;
    std::string message =
        missing.empty() ? "The model writer library " + path_ + " cannot be loaded: " + reason
                        : "The model writer library " + path_ + " has no function " + missing + ".";
    ui.ShowMessage(MessageStyle::Critical, "Brivane", message, MessageButtons::Ok);
    return false;
}

std::int32_t CardelleBinding::WriteHeaderFileUDM(const std::string& outputFile) {
    return header_(outputFile.c_str());
}

std::int32_t CardelleBinding::WriteBodyFileUDM(const std::string& outputFile, std::int16_t flags,
                                               std::int32_t n) {
    return body_(outputFile.c_str(), flags, n);
}

std::int32_t CardelleBinding::WriteCoordTypeFileUDM(
    const std::string& outputFile, std::int16_t coordinateType, std::int16_t unitsCode, double x1,
    double y1, double xn, double yn, double spacingX, double spacingY, double offset,
    std::int32_t rowCount, std::int32_t n, const std::string& ellipsoidName, double semiMajorAxis,
    double flattening) {
    return coordinates_(outputFile.c_str(), coordinateType, unitsCode, x1, y1, xn, yn, spacingX,
                        spacingY, offset, rowCount, n, ellipsoidName.c_str(), semiMajorAxis,
                        flattening);
}

std::int32_t CardelleBinding::WritePtsFileUDM(const std::string& outputFile, const double* points,
                                              std::int32_t n, double offset) {
    // The table holds 4 x (n + 1) doubles, entry 0 being unused: n = 3 takes 16.
    return points_(outputFile.c_str(), points, n, offset);
}

std::int32_t CardelleBinding::WriteRowsFileUDM(const std::string& outputFile, double offset,
                                               GridRows& rows) {
    // Call this only when StreamsRows is true, since rows_ may be null even after Ready succeeds.
    // The address of `rows` comes back as the callback's context, and is needed only until this
    // call returns.
    return rows_(outputFile.c_str(), offset, FillRequestedRow, &rows);
}

}  // namespace brivane
