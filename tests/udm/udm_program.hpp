// Runs the built udm as a user does, and reads what it prints.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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

// The text parsed as JSON, members in the order written; a parse error (bad
// syntax, bytes that are not UTF-8) is a test failure and gives null.
inline nlohmann::ordered_json ParsedJson(const std::string& json) {
    try {
        return nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << "not JSON: " << error.what() << "\n" << json;
        return nullptr;
    }
}

// The value of `key` in the object named `object` (the top level when
// empty), written back as JSON: a number, true, false, null or a quoted
// string; a text in parentheses when there is none.
inline std::string JsonField(const std::string& json, const std::string& object,
                             const std::string& key) {
    nlohmann::ordered_json parsed = ParsedJson(json);
    const nlohmann::ordered_json* members = &parsed;
    if (!object.empty()) {
        if (!parsed.is_object() || !parsed.contains(object)) return "(no object " + object + ")";
        members = &parsed[object];
    }
    if (!members->is_object() || !members->contains(key)) return "(no key " + key + ")";
    return (*members)[key].dump();
}

inline double JsonNumber(const std::string& json, const std::string& object,
                         const std::string& key) {
    nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(JsonField(json, object, key), nullptr, false);
    return value.is_number() ? value.get<double>() : -1e300;  // no expected value is -1e300
}

// The names of the members of the top-level object, in their order.
inline std::vector<std::string> JsonKeys(const std::string& json) {
    std::vector<std::string> keys;
    nlohmann::ordered_json parsed = ParsedJson(json);
    if (!parsed.is_object()) return keys;
    for (const auto& member : parsed.items()) keys.push_back(member.key());
    return keys;
}

}  // namespace udm_testing
