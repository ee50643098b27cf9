/*
 * Defines the constant tables behind the choices of the main window and the wizard. Other code
 * refers to entries by position, and the captions are also the texts that option values are
 * matched against. Reordering a table or rewording a caption therefore changes which choice a
 * number or an option value stands for.
 */
#include "catalogues.hpp"

namespace brivane {

// kWgs1984Position must stay the place of "WGS 1984", which is [23] with "ATS - 77" at [0]. Moving
// "Clarke 1880 IGN" from the end to its alphabetical place would shift it to [24].
const std::array<EllipsoidRecord, kEllipsoidCount> kEllipsoids = {{
    {"ATS - 77", 6378135.0, 298.257},
    {"Airy", 6377563.396, 299.3249646},
    {"Australian National", 6378160.0, 298.25},
    {"Beijing-54", 6378245.0, 298.3},
    {"Bessel", 6377397.155, 299.15281285},
    {"Bessel 1841", 6377397.155, 299.15281285},
    {"Clarke 1866", 6378206.4, 294.9786982},
    {"Clarke 1880", 6378249.145, 293.465},
    {"Everest", 6377276.345, 300.8017},
    {"Everest Brunei/E.Malaysia", 6377298.556, 300.8017},
    {"Everest W.Malaysia/Singap", 6377304.063, 300.8017},
    {"Fisher 1960 (Mercury)", 6378166.0, 298.3},
    {"Fisher 1960 (South Asia)", 6378155.0, 298.3},
    {"Fisher 1968", 6378150.0, 298.3},
    {"GRS 1967", 6378160.0, 298.24716743},
    {"GRS 1980", 6378137.0, 298.25722210088},
    {"Helmert 1906", 6378200.0, 298.3},
    {"Hough 1956", 6378270.0, 297.0},
    {"International (Hayford)", 6378388.0, 297.0},
    {"Krassowski", 6378245.0, 298.3},
    {"Modified Airy", 6377340.189, 299.3249646},
    {"South American 1969", 6378160.0, 298.25},
    {"WGS 1972", 6378135.0, 298.26},
    {"WGS 1984", 6378137.0, 298.25722356},
    {"Xi'an-80", 6378140.0, 298.257},
    {"Clarke 1880 IGN", 6378249.2, 293.46602},
}};

const std::array<std::string_view, 3> kInterpolationCaptions = {"4 Points", "9 Points",
                                                                "16 Points"};
const std::array<std::string_view, 4> kAngularUnitCaptions = {"Radians", "Gons", "Decimal degrees",
                                                              "Sexagesimal degress"};
const std::array<std::string_view, 3> kLinearUnitCaptions = {"Metres", "International Feet",
                                                             "US Feet"};
const std::array<std::string_view, 2> kCoordinateTypeCaptions = {"Geographical", "Grid"};
const std::array<std::string_view, 2> kInstrumentCaptions = {"Vexil", "Quorra"};
// The place of "S" has to agree with kHemisphereSouth.
const std::array<std::string_view, 2> kHemisphereCaptions = {"N", "S"};
const std::array<std::string_view, 6> kDelimiterCaptions = {"Tab",   "Semi-colon", "Comma",
                                                            "Space", "Other",      "Columns"};
// Runs parallel to the first four kDelimiterCaptions: "Semi-colon" at [1] there stands for ";" at
// [1] here.
const std::array<std::string_view, kFixedDelimiterCount> kDelimiterCharacters = {"\t", ";", ",",
                                                                                 " "};

}  // namespace brivane
