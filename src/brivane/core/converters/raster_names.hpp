// What a raster name given to GDAL points to, taken apart as GDAL takes it:
// a driver's prefix (GTIFF_DIR:2:file, NETCDF:"file":var), GDAL's archives
// and streams (/vsizip/, /vsitar/, /vsi7z/, /vsirar/, /vsigzip/,
// /vsisubfile/, chained), and the sources of a VRT, nested VRTs too. Every
// file so named must be a regular file on this computer; any other form (a
// URL, a /vsi...? form, an unknown prefix, a folder, a pipe, a device) is
// refused by name before GDAL sees it, whatever GDAL's version knows.
#pragma once

#include <string>

namespace brivane {

// Throws std::runtime_error naming `name` and the part at fault unless every
// file it points to is a local regular file, and unless a VRT among them
// has a raw band (a file read as bytes, whatever it is). Reads the headers
// of the files named, and VRTs whole, through GDAL's file systems: call it
// under RasterAccessLimits.
void CheckRasterName(const std::string& name);

// The compressed stream `name` is read through (GDAL's /vsigzip/, /vsizip/,
// /vsi7z/, /vsirar/, or /vsitar/ over a gzipped archive), which GDAL reads
// forward only, unpacking again from the start at every step back; empty for
// a name read as it is stored.
std::string CompressedStreamOf(const std::string& name);

}  // namespace brivane
