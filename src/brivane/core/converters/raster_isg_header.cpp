/*
 * Reads the text header of an ISG grid and, where GDAL needs it, writes a replacement whose limits
 * are cell edges in decimal degrees. ParseIsgHeader splits the header into keys and values,
 * converts them, and finds out from limits, steps and counts whether the limits are nodes or cell
 * edges; a failure at any of these gives no header at all. GdalNeedsCellEdgeHeader and
 * CellEdgeHeader work on the fields it filled, and rely on its checks of counts and limits.
 */
#include "raster_isg_header.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace brivane {

namespace {

// The part of a file GDAL 3.6 reads a header from.
constexpr std::uint64_t kGdalHeaderBytes = 1024;

// Lines are cut at '\n' alone, so the '\r' of a CRLF file is removed here.
std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// "key : value" or "key = value" lines between the two marks; nothing
// without both marks.
std::optional<std::map<std::string, std::string>> HeaderLines(std::string_view text,
                                                              std::uint64_t& dataOffset) {
    std::size_t begin = text.find("begin_of_head");
    std::size_t end = text.find("end_of_head", begin == std::string_view::npos ? 0 : begin);
    if (begin == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
    std::size_t lineEnd = text.find('\n', end);
    if (lineEnd == std::string_view::npos) return std::nullopt;
    // Counted from the start of `text`: the first byte after the line with the end mark.
    dataOffset = lineEnd + 1;
    std::map<std::string, std::string> lines;
    std::size_t at = text.find('\n', begin);
    // `at` is the newline before the line to read, so the line with the begin mark is skipped and
    // the one starting with the end mark stops the loop. `next` is found every time, as a newline
    // after the end mark was checked above.
    while (at != std::string_view::npos && at + 1 < end) {
        std::size_t next = text.find('\n', at + 1);
        std::string_view line = text.substr(at + 1, next - at - 1);
        // Split at the first mark only, so a value may hold further ones. A repeated key keeps its
        // last value.
        std::size_t mark = line.find_first_of(":=");
        if (mark != std::string_view::npos) {
            lines[Trimmed(line.substr(0, mark))] = Trimmed(line.substr(mark + 1));
        }
        at = next;
    }
    return lines;
}

// Decimal degrees, or degrees, minutes and seconds separated by any marks
// (15°00'00", -0°01'30"); nothing when the text holds no number.
std::optional<double> Angle(const std::string& text, bool dms) {
    const char* at = text.c_str();
    char* end = nullptr;
    double degrees = std::strtod(at, &end);
    if (end == at) return std::nullopt;
    if (!dms) return Trimmed(end).empty() ? std::optional<double>(degrees) : std::nullopt;
    // The sign is taken from the text, because -0 degrees does not compare below zero. Only a
    // minus within the first number counts: in 15-30-00 the hyphens are separators and the angle
    // stays positive.
    const bool negative = text.find('-') < static_cast<std::size_t>(end - at);
    double parts[2] = {0, 0};
    for (double& part : parts) {
        while (*end != '\0' && !std::isdigit(static_cast<unsigned char>(*end))) ++end;
        // Missing minutes or seconds stay 0.
        if (*end == '\0') break;
        part = std::strtod(end, &end);
    }
    // -0°01'30" gives 0 + 1/60 + 30/3600 = 0.025, returned as -0.025.
    double magnitude = std::fabs(degrees) + parts[0] / 60 + parts[1] / 3600;
    return negative ? -magnitude : magnitude;
}

std::optional<long> Count(const std::string& text) {
    char* end = nullptr;
    long count = std::strtol(text.c_str(), &end, 10);
    // At least two, since a span of nodes is divided by `count - 1`.
    if (end == text.c_str() || !Trimmed(end).empty() || count < 2) return std::nullopt;
    return count;
}

// Whether `span` is `count` steps (cells) or `count - 1` (nodes): the one
// whose step is nearer the written one, within a thousandth of it (a step
// written with six decimals, 0.008333 for 1/120, is off by 4e-5 of it);
// nothing when neither is.
std::optional<bool> SpansNodes(double span, double step, long count) {
    constexpr double kFit = 1e-3;
    // With a span of 10 and a step of 1, 11 rows fit as nodes (10/10) and 10 rows as cells
    // (10/10). From about a thousand rows both can be within the tolerance, so the nearer one
    // decides.
    double cells = std::fabs(span / count - step), nodes = std::fabs(span / (count - 1) - step);
    if (std::min(cells, nodes) > kFit * step) return std::nullopt;
    return nodes < cells;
}

// Needs `header.dms` set beforehand. On false some limits may already be written, so the caller
// drops the header.
bool ReadLimits(const std::map<std::string, std::string>& lines, IsgHeader& header) {
    const std::pair<const char*, double*> angles[] = {
        {"lat min", &header.latMin},     {"lat max", &header.latMax},
        {"lon min", &header.lonMin},     {"lon max", &header.lonMax},
        {"delta lat", &header.deltaLat}, {"delta lon", &header.deltaLon}};
    for (const auto& [key, value] : angles) {
        auto found = lines.find(key);
        if (found == lines.end()) return false;
        std::optional<double> angle = Angle(found->second, header.dms);
        if (!angle) return false;
        *value = *angle;
    }
    // These comparisons also turn away NaN, which strtod accepts as a number.
    return header.deltaLat > 0 && header.deltaLon > 0 && header.latMax > header.latMin &&
           header.lonMax > header.lonMin;
}

}  // namespace

std::optional<IsgHeader> ParseIsgHeader(std::string_view text) {
    IsgHeader header;
    std::optional<std::map<std::string, std::string>> lines = HeaderLines(text, header.dataOffset);
    if (!lines) return std::nullopt;
    auto value = [&](const char* key) {
        auto found = lines->find(key);
        return found == lines->end() ? std::string() : found->second;
    };
    // Any other unit, or none, is read as decimal degrees.
    header.dms = value("coord units") == "dms";
    std::optional<long> rows = Count(value("nrows")), columns = Count(value("ncols"));
    if (!rows || !columns || !ReadLimits(*lines, header)) return std::nullopt;
    header.rows = *rows;
    header.columns = *columns;
    header.nodata = value("nodata");
    header.modelName = value("model name");
    std::optional<bool> latNodes =
        SpansNodes(header.latMax - header.latMin, header.deltaLat, *rows);
    std::optional<bool> lonNodes =
        SpansNodes(header.lonMax - header.lonMin, header.deltaLon, *columns);
    // Both axes must agree, as one flag serves for the two.
    if (!latNodes || !lonNodes || *latNodes != *lonNodes) return std::nullopt;
    header.nodeLimits = *latNodes;
    return header;
}

bool GdalNeedsCellEdgeHeader(const IsgHeader& header) {
    return header.nodeLimits || header.dms || header.dataOffset > kGdalHeaderBytes;
}

std::string CellEdgeHeader(const IsgHeader& header) {
    // The step is worked out anew from the limits, as a written one may be rounded: 0.008333 for
    // 1/120 would drift by 0.0004 degrees over 1200 cells. For node limits 40 to 50 and 11 rows,
    // 10 steps give a step of 1, and half a step outwards gives edges 39.5 and 50.5, which hold 11
    // cells.
    const long latSteps = header.nodeLimits ? header.rows - 1 : header.rows;
    const long lonSteps = header.nodeLimits ? header.columns - 1 : header.columns;
    const double deltaLat = (header.latMax - header.latMin) / latSteps;
    const double deltaLon = (header.lonMax - header.lonMin) / lonSteps;
    const double latEdge = header.nodeLimits ? deltaLat / 2 : 0;
    const double lonEdge = header.nodeLimits ? deltaLon / 2 : 0;
    char text[640];
    // The two texts from the file are capped at 60 characters, which keeps the whole header, end
    // mark included, within the buffer. %.17g lets each double be read back exactly.
    std::snprintf(text, sizeof text,
                  "begin_of_head ===\nmodel name : %.60s\nlat min = %.17g\nlat max = %.17g\n"
                  "lon min = %.17g\nlon max = %.17g\ndelta lat = %.17g\ndelta lon = %.17g\n"
                  "nrows = %ld\nncols = %ld\n%s%.60s%sISG format = 1.0\nend_of_head ===\n",
                  header.modelName.empty() ? "ISG" : header.modelName.c_str(),
                  header.latMin - latEdge, header.latMax + latEdge, header.lonMin - lonEdge,
                  header.lonMax + lonEdge, deltaLat, deltaLon, header.rows, header.columns,
                  header.nodata.empty() ? "" : "nodata = ", header.nodata.c_str(),
                  header.nodata.empty() ? "" : "\n");
    return text;
}

}  // namespace brivane
