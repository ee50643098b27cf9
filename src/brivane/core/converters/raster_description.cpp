/*
 * Gathers display lines about one raster from a single open dataset: the format, then size, extent
 * and spacing, then the CRS, then the band. The CRS is read before the geometry lines are built,
 * because the spacing takes its unit from it. An exception at any step ends the sequence and its
 * message becomes the last line, so the lines gathered before it are kept.
 */
#include "raster_description.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "raster_dataset.hpp"

namespace brivane {

namespace {

// Ten significant digits, with trailing zeros dropped: 0.0166666666667 becomes "0.01666666667" and
// 15.0 becomes "15".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A separation to the tenth of a millimetre, as single-precision values hold it.
std::string Metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string UnitOf(const RasterCrs& crs) {
    if (crs.kind == CrsKind::None) return "degree, if the extent is one of degrees";
    return crs.unitName.empty() ? "unknown unit" : crs.unitName;
}

std::string CrsLine(const RasterCrs& crs) {
    // Indexed by the CrsKind value, so the order here must follow the enum's.
    static const char* const kKinds[] = {"none", "geographic", "projected",
                                         "neither geographic nor projected"};
    std::string line = "CRS: ";
    if (crs.kind == CrsKind::None) return line + kKinds[0];
    line += crs.name.empty() ? "unnamed" : crs.name;
    if (!crs.authority.empty()) line += " (" + crs.authority + ")";
    return line + ", " + kKinds[static_cast<int>(crs.kind)];
}

std::vector<std::string> GeometryLines(const RasterDataset& dataset, const RasterCrs& crs) {
    RasterGeometry g = dataset.Geometry();
    const GeoTransform& t = g.transform;
    // Two opposite corners. With rows stored from north to south t[5] is negative, so y[0] is the
    // larger: t[3] = 50, 100 rows and t[5] = -0.1 give {50, 40}, which fmin and fmax below print
    // as "40 to 50".
    double x[2] = {t[0], t[0] + g.width * t[1]}, y[2] = {t[3], t[3] + g.height * t[5]};
    int bands = dataset.BandCount();
    return {"Size: " + std::to_string(g.width) + " x " + std::to_string(g.height) + " nodes, " +
                std::to_string(bands) + (bands == 1 ? " band" : " bands"),
            "Extent: X " + Number(std::fmin(x[0], x[1])) + " to " + Number(std::fmax(x[0], x[1])) +
                ", Y " + Number(std::fmin(y[0], y[1])) + " to " + Number(std::fmax(y[0], y[1])) +
                " (pixel edges; the nodes lie at the pixel centres)",
            "Spacing: " + Number(std::fabs(t[1])) + " x " + Number(std::fabs(t[5])) + " " +
                UnitOf(crs) +
                (t[2] != 0 || t[4] != 0 ? ", rotated" : (t[5] > 0 ? ", south-up" : ""))};
}

std::vector<std::string> BandLines(const RasterDataset& dataset, int number) {
    RasterBand band = dataset.Band(number);
    // The no-data value is shown as stored; scale and offset are applied only to the range.
    std::vector<std::string> lines = {"No-data value: " +
                                      (band.noData ? Number(*band.noData) : std::string("none"))};
    std::string scaling = "band " + std::to_string(band.number) + ", " + band.dataType +
                          ", scale " + Number(band.scale) + ", offset " + Number(band.offset);
    // Only as the file states it: computing it here would hold the window
    // for as long as GDAL reads (without end for some VRTs), where the import
    // measures it with its progress and Cancel.
    std::string range = "not stated by the file; the import measures it as it reads";
    if (auto stated = dataset.StatedRange(band)) {
        // A negative scale swaps the ends: 10 to 20 stored with scale -1 and offset 0 becomes -10
        // to -20, so the lower is picked again when printing.
        double ends[2] = {stated->first * band.scale + band.offset,
                          stated->second * band.scale + band.offset};
        range = Metres(std::fmin(ends[0], ends[1])) + " to " + Metres(std::fmax(ends[0], ends[1])) +
                ", as the file states it";
    }
    lines.push_back("Value range: " + range + " (" + scaling + ")");
    return lines;
}

}  // namespace

std::vector<std::string> DescribeRasterFile(const std::string& path, int band) {
    // Declared outside the try, so that what was gathered outlives a throw.
    std::vector<std::string> lines;
    try {
        RasterDataset dataset(path);
        lines.push_back("Format: " + dataset.FormatName());
        RasterCrs crs = dataset.Crs();
        for (std::string& line : GeometryLines(dataset, crs)) lines.push_back(std::move(line));
        lines.push_back(CrsLine(crs));
        for (std::string& line : BandLines(dataset, band)) lines.push_back(std::move(line));
    } catch (const std::exception& error) {
        lines.push_back(error.what());
    }
    return lines;
}

}  // namespace brivane
