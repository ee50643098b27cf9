// The header of an ISG geoid grid (International Service for the Geoid,
// formats 1.0 and 2.0), read as text: between the lines "begin_of_head" and
// "end_of_head", one "key : value" or "key = value" a line; then the values,
// row by row from the north. Its limits are either the outer cell edges
// (as GDAL 3.6 takes them) or the outer nodes (as ISG 2.0 files, and some
// 1.0 files, give them); its angles decimal degrees or, with
// "coord units : dms", degrees, minutes and seconds (15°00'00").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brivane {

struct IsgHeader {
    double latMin = 0, latMax = 0, lonMin = 0, lonMax = 0;
    double deltaLat = 0, deltaLon = 0;
    long rows = 0, columns = 0;
    std::string nodata;            // as written; empty: none
    std::string modelName;         // empty: none
    std::uint64_t dataOffset = 0;  // the first byte after the "end_of_head" line
    bool nodeLimits = false;       // the limits are the outer nodes
    bool dms = false;              // the angles were written in degrees, minutes and seconds
};

// The header at the start of `text` (the file's first bytes, the whole header
// among them); nothing when the text is no ISG header or lacks a limit,
// spacing or size, or when its limits fit neither its cell edges nor its
// nodes (GDAL then says why).
std::optional<IsgHeader> ParseIsgHeader(std::string_view text);

// The same grid as a header GDAL 3.6's ISG reader takes: decimal degrees,
// limits at the outer cell edges, the spacings that the limits give, short
// enough for the first kilobyte of the file. Ends with its line end.
std::string CellEdgeHeader(const IsgHeader& header);

// Whether GDAL 3.6 would refuse or misread the header as written: limits at
// the nodes, angles in degrees, minutes and seconds, or a header longer
// than the kilobyte GDAL reads it from.
bool GdalNeedsCellEdgeHeader(const IsgHeader& header);

}  // namespace brivane
