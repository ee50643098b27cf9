/*
 * Runs a program on the points given as INPUT.USR and parses the numbers in its OUTPUT.USR;
 * CalculatorLine formats one such point.
 */
#include "calculator_run.hpp"

#include <cstdio>
#include <sstream>

#include "run_program.hpp"

namespace testing_support {

std::string CalculatorLine(double first, double second) {
    // A %.17g number takes at most 24 characters, so 51 bytes would do.
    char line[80];
    std::snprintf(line, sizeof line, "%.17g %.17g\n", first, second);
    return line;
}

std::vector<double> CalculatorAt(const TempFolder& folder, const std::string& program,
                                 const std::string& input) {
    folder.Write("INPUT.USR", input);
    RunProgramIn(folder.Path().string(), program);
    std::istringstream output(folder.ReadText("OUTPUT.USR").value_or(""));
    std::vector<double> values;
    for (double value; output >> value;) values.push_back(value);
    return values;
}

}  // namespace testing_support
