// Angles as a surveyor types them, in degrees: decimal (52.3731, -4.5) or
// degrees, minutes and seconds (52d22'23.1", 52°22′23.1″, 4d53'), each with
// either a sign or a hemisphere letter after it (N or S for a latitude, E or
// W for a longitude), as GeographicLib's tools and PROJ take them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace udm {

enum class Axis { Latitude, Longitude };

// The angle in degrees; nothing, with the reason in `why`, for a text that is
// none (a letter of the other axis, minutes or seconds of 60 or more, a
// latitude beyond 90 degrees).
std::optional<double> ParseAngle(std::string_view text, Axis axis, std::string& why);

// A plain decimal number, as a coordinate in metres.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace udm
