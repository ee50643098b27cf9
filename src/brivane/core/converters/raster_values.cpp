/*
 * Turns the unit name of a raster band into a factor to metres and sets up the constants with
 * which the header's inline row conversion works. The unit is looked up once, while NodeValues is
 * constructed, so a band in an unlisted unit throws before any of its values is converted.
 */
#include "raster_values.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "visible_text.hpp"

namespace brivane {

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerUsSurveyFoot = 1200.0 / 3937.0;

struct UnitName {
    std::string_view name;  // in lower case
    double metres;
};

// The names GDAL's drivers and the usual writers give these units.
constexpr std::array<UnitName, 14> kUnits = {{
    {"", 1},
    {"m", 1},
    {"metre", 1},
    {"metres", 1},
    {"meter", 1},
    {"meters", 1},
    {"ft", kMetresPerFoot},
    {"foot", kMetresPerFoot},
    {"feet", kMetresPerFoot},
    {"international foot", kMetresPerFoot},
    {"us survey foot", kMetresPerUsSurveyFoot},
    {"us-ft", kMetresPerUsSurveyFoot},
    {"ftus", kMetresPerUsSurveyFoot},
    {"us survey feet", kMetresPerUsSurveyFoot},
}};

// The parameter is unsigned because std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 can be.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

double MetresPerUnit(const std::string& unit, int number, const std::string& path) {
    const std::string name = LowerCase(unit);
    // The whole lower-case name must match: "US survey foot" is found, while "km" or "m " with a
    // trailing space ends in the exception.
    for (const UnitName& known : kUnits) {
        if (known.name == name) return known.metres;
    }
    throw std::runtime_error("The values of band " + std::to_string(number) +
                             " of the raster file " + path + " are in \"" + VisibleText(unit) +
                             "\": only metres, feet and US survey feet can be read.");
}

// For a single-precision band a no-data value of 0.1 becomes 0.100000001490116, exactly what a
// stored float 0.1 widens to; 0.1 in double precision would match no node.
NodeValues::NodeValues(const RasterBand& band, const std::string& path)
    : scale_(band.scale),
      offset_(band.offset),
      metresPerUnit_(MetresPerUnit(band.unit, band.number, path)),
      noData_(!band.noData           ? kNoNumber
              : band.singlePrecision ? static_cast<float>(*band.noData)
                                     : *band.noData),
      masked_(band.masked) {}

}  // namespace brivane
