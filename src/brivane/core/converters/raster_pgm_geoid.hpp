// A geoid grid in GeographicLib's PGM form (EGM84, EGM96, EGM2008): a binary
// 16-bit PGM ("P5", maxval 65535, big-endian values) whose header comments
// give the height as Offset + Scale x value ("# Offset -108", "# Scale
// 0.003"), on a global grid whose first row lies at 90 N and first column at
// 0 E ("# Origin 90N 0E" when given): width columns over 360 degrees and
// height rows from 90 N to 90 S, both at the same spacing. GDAL reads such a
// file as a plain image; these are the facts it misses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brivane {

struct PgmGeoid {
    long width = 0, height = 0;
    double offset = 0, scale = 0;  // metres = offset + scale x value
    // Degrees between columns and between rows.
    double Spacing() const { return 360.0 / static_cast<double>(width); }
};

// The geoid grid the PGM header at the start of `text` describes; nothing
// when the text is no GeographicLib geoid header (another PGM, no Offset or
// Scale, another origin, or rows and columns that do not cover the globe at
// one spacing).
std::optional<PgmGeoid> ParsePgmGeoid(std::string_view text);

}  // namespace brivane
