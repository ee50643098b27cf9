// The GDAL drivers the import opens rasters with: the formats geoid grids
// are delivered in, named once here. No other driver opens a file for the
// import, neither the file the user named nor a source a VRT names.
#pragma once

#include <string>

namespace brivane {

// GDAL's short names, as its open call takes them: a list ending in a null.
const char* const* GeoidGridDrivers();

// "GTiff, GTX, ...", for the messages and the README.
std::string GeoidGridDriverNames();

// Whether the driver of short name `name` is one of GeoidGridDrivers.
bool IsGeoidGridDriver(const char* name);

// Takes every other raster driver out of GDAL's list for the rest of the
// process (they stay known here, to name the format of a file refused),
// so that the sources of a VRT open with the same drivers as the file
// named. Again at every call: whoever registers GDAL's drivers brings them
// back.
void KeepOnlyGeoidGridDrivers();

// The long and short name of the first driver set aside that knows the
// local file `path` by its header ("Flexible Image Transport System
// (FITS)"); empty when none does. Only the drivers' identification runs,
// never their open.
std::string RefusedDriverOf(const std::string& path);

}  // namespace brivane
