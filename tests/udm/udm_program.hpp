// Runs the built udm as a user does, and reads what it prints.
#pragma once

#include <string>
#include <vector>

#include "run_program.hpp"

namespace udm_testing {

// Line ends come back as "\n" on every system.
inline testing_support::CapturedRun RunUdm(const std::string& folder,
                                           const std::vector<std::string>& arguments) {
    testing_support::CapturedRun run =
        testing_support::RunProgramWithArguments(folder, UDM_PROGRAM, arguments);
    for (std::string* text : {&run.out, &run.err}) std::erase(*text, '\r');
    return run;
}

// The raw JSON value of `key` in the object named `object` (the top level
// when empty): a number, true, false, null or a quoted string.
inline std::string JsonField(const std::string& json, const std::string& object,
                             const std::string& key) {
    std::size_t from = 0;
    if (!object.empty()) {
        from = json.find("\"" + object + "\": {");
        if (from == std::string::npos) return "(no object " + object + ")";
    }
    std::string opening = "\"" + key + "\": ";
    std::size_t at = json.find(opening, from);
    if (at == std::string::npos) return "(no key " + key + ")";
    at += opening.size();
    return json.substr(at, json.find_first_of(",\n", at) - at);
}

inline double JsonNumber(const std::string& json, const std::string& object,
                         const std::string& key) {
    std::string text = JsonField(json, object, key);
    try {
        return std::stod(text);
    } catch (...) {
        return -1e300;  // not a number: no expected value is this
    }
}

}  // namespace udm_testing
