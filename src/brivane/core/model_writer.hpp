// The calls of the model-file writer library, as the pipeline makes them:
// the four of every writer, and the rows call that writes a grid delivered in
// grid order without a point table. The binding that loads the library
// implements this; tests may use the library directly or a fake.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "user_interface.hpp"

namespace brivane {

// The rows of a grid as the rows call asks for them, one at a time.
class GridRows {
  public:
    virtual ~GridRows() = default;
    // Fills `separations` (metres, 32767 no value) with grid row `row`, 0
    // the row of the first point; false stops the writing.
    virtual bool FillRow(std::int32_t row, std::span<double> separations) = 0;
};

class ModelWriter {
  public:
    virtual ~ModelWriter() = default;

    // Makes the four calls available, loading the library at the first use.
    // False after telling the user which library or function is missing.
    virtual bool Ready(UserInterface& ui) = 0;

    virtual std::int32_t WriteHeaderFileUDM(const std::string& outputFile) = 0;
    virtual std::int32_t WriteBodyFileUDM(const std::string& outputFile, std::int16_t flags,
                                          std::int32_t n) = 0;
    virtual std::int32_t WriteCoordTypeFileUDM(const std::string& outputFile,
                                               std::int16_t coordinateType, std::int16_t unitsCode,
                                               double x1, double y1, double xn, double yn,
                                               double spacingX, double spacingY, double offset,
                                               std::int32_t rowCount, std::int32_t n,
                                               const std::string& ellipsoidName,
                                               double semiMajorAxis, double flattening) = 0;
    // `points`: 4 x (n + 1) doubles, the point table's storage. 0 on success.
    virtual std::int32_t WritePtsFileUDM(const std::string& outputFile, const double* points,
                                         std::int32_t n, double offset) = 0;

    // Whether the library has the rows call (one with the four calls only
    // has not); known once Ready.
    virtual bool StreamsRows() const = 0;
    // In place of WritePtsFileUDM: the file written from `rows`; 0 on
    // success, CARDELLE_STOPPED when `rows` stopped it.
    virtual std::int32_t WriteRowsFileUDM(const std::string& outputFile, double offset,
                                          GridRows& rows) = 0;
};

}  // namespace brivane
