// The values of a raster stored as text (ESRI's ASCII grid, the ISG format),
// checked before GDAL reads them: GDAL's reader of these formats takes a word
// for 0 and a missing last value for 0, in silence, so that a grid cut short
// or spoilt would give nodes of 0 m beside their 42 m neighbours.
#pragma once

#include <functional>
#include <string>

namespace brivane {

// Whether GDAL's driver `driver` (short name) reads its values from text
// that is checked here.
bool HasTextValues(const std::string& driver);

// Reads the file `path` (any GDAL file name of a local file) once, in its
// stored order, and throws std::runtime_error naming the row at fault
// unless, after its header, it holds exactly `columns` x `rows` values, each
// a whole number text. `stopRequested` is asked as it goes: true ends the
// pass with ConversionStopped.
void CheckTextValues(const std::string& path, const std::string& driver, long columns,
                     long rows, const std::function<bool()>& stopRequested);

}  // namespace brivane
