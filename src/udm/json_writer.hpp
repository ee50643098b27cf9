// Writes one JSON object with nested objects, two blanks of indent per level,
// members in the order they are written.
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

    void Open(const std::string& key);  // a nested object
    void Close();
    void Text(const std::string& key, const std::string& value);  // UTF-8
    void Latin1Text(const std::string& key, const std::string& value);
    // Non-finite numbers have no JSON form: they are written as null.
    void Number(const std::string& key, double value);
    void Number(const std::string& key, std::optional<double> value);
    void Count(const std::string& key, std::uint64_t value);
    void Boolean(const std::string& key, bool value);
    void Null(const std::string& key);

  private:
    void Member(const std::string& key, const std::string& json);

    std::ostream& out_;
    std::vector<bool> hasMembers_;  // one entry per open object
};

}  // namespace udm
