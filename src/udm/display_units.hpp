// The units a surveyor reads a model in: degrees for a geographical model
// (whose file holds radians), metres for a grid model; stored units by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model_facts.hpp"

namespace udm {

struct DisplayExtent {
    double rowMin, rowMax, columnMin, columnMax;
    double rowSpacing, columnSpacing;
    const char* unit;  // "degree" or "metre"
};

DisplayExtent ExtentForDisplay(const ModelFacts& facts);

double Degrees(double radians);

// An angle as degrees, minutes and seconds with three decimals: 0d03'00.000".
std::string Sexagesimal(double degrees);

// "mm", "cm" or "m" for the divisors 1000, 100 and 1.
const char* StoredUnitsName(std::int32_t divisor);

// 1 / f; nothing for a sphere (f = 0).
std::optional<double> InverseFlattening(const Ellipsoid& ellipsoid);

// Share of no-value nodes among all nodes, 0 to 1.
double NoValueShare(const ModelFacts& facts);

}  // namespace udm
