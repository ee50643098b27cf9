// Writes one JSON object with nested objects and arrays, two blanks of indent
// per level, members in the order they are written. Inside an array the keys
// given are not written: each call adds an element.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace udm {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out);
    ~JsonWriter();  // closes whatever is still open
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Open(const std::string& key);       // a nested object
    void OpenArray(const std::string& key);  // a nested array
    void Close();                            // of the innermost object or array
    void Text(const std::string& key, const std::string& value);  // UTF-8
    void Latin1Text(const std::string& key, const std::string& value);
    // Non-finite numbers have no JSON form: they are written as null.
    void Number(const std::string& key, double value);
    void Number(const std::string& key, std::optional<double> value);
    void Count(const std::string& key, std::uint64_t value);
    void Boolean(const std::string& key, bool value);
    void Null(const std::string& key);
    // A number already written as JSON wants it ("42.983").
    void NumberText(const std::string& key, const std::string& text);

  private:
    void Member(const std::string& key, const std::string& json);

    struct Level {
        bool array = false;
        bool hasMembers = false;
    };
    std::ostream& out_;
    std::vector<Level> levels_;  // one entry per open object or array
};

}  // namespace udm
