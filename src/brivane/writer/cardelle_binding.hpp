// The model-file writer library, loaded at its first use from the folder of
// the running program only (never from the search path or the working
// folder), with its four functions found by name, and the rows call where
// the library has it.
#pragma once

#include <optional>
#include <string>

#include "cardelle.h"
#include "model_writer.hpp"
#include "process_paths.hpp"
#include "shared_library.hpp"

namespace brivane {

class CardelleBinding : public ModelWriter {
  public:
    // The library file's name on this system.
    static const std::string kLibraryName;

    // Binds the library in `folder`; by default the running program's folder.
    // Without a folder nothing is ever loaded: the library must not be taken
    // from the working folder or the search path in its stead.
    explicit CardelleBinding(std::optional<std::string> folder = platform::RunningProgramFolder());
    ~CardelleBinding() override;
    CardelleBinding(const CardelleBinding&) = delete;
    CardelleBinding& operator=(const CardelleBinding&) = delete;

    bool Ready(UserInterface& ui) override;
    std::int32_t WriteHeaderFileUDM(const std::string& outputFile) override;
    std::int32_t WriteBodyFileUDM(const std::string& outputFile, std::int16_t flags,
                                  std::int32_t n) override;
    std::int32_t WriteCoordTypeFileUDM(const std::string& outputFile, std::int16_t coordinateType,
                                       std::int16_t unitsCode, double x1, double y1, double xn,
                                       double yn, double spacingX, double spacingY, double offset,
                                       std::int32_t rowCount, std::int32_t n,
                                       const std::string& ellipsoidName, double semiMajorAxis,
                                       double flattening) override;
    std::int32_t WritePtsFileUDM(const std::string& outputFile, const double* points,
                                 std::int32_t n, double offset) override;
    bool StreamsRows() const override { return rows_ != nullptr; }
    std::int32_t WriteRowsFileUDM(const std::string& outputFile, double offset,
                                  GridRows& rows) override;

  private:
    // Loads the library and finds the four functions; the missing one's name
    // (or nothing) in `missing`, the loader's words in `reason`.
    bool Load(std::string& missing, std::string& reason);

    std::string path_;  // empty when the program's folder is unknown
    platform::SharedLibrary library_;
    decltype(&::WriteHeaderFileUDM) header_ = nullptr;
    decltype(&::WriteBodyFileUDM) body_ = nullptr;
    decltype(&::WriteCoordTypeFileUDM) coordinates_ = nullptr;
    decltype(&::WritePtsFileUDM) points_ = nullptr;
    decltype(&::WriteRowsFileUDM) rows_ = nullptr;  // nullptr: the library has none
};

}  // namespace brivane
