// The calculator run as the office program runs it: the points in INPUT.USR
// of a folder, the program started there, OUTPUT.USR read back.
#pragma once

#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace testing_support {

// One INPUT.USR line for a point, its coordinates in the order the model
// takes them; written to 17 digits so that the calculator reads back the
// very doubles given.
std::string CalculatorLine(double first, double second);

// The numbers `program` writes to OUTPUT.USR when started in `folder` with
// `input` as INPUT.USR; none when it writes no OUTPUT.USR.
std::vector<double> CalculatorAt(const TempFolder& folder, const std::string& program,
                                 const std::string& input);

}  // namespace testing_support
