#include "json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text_escape.hpp"

namespace udm {

namespace {

// `text` as a JSON string, quotes included, always valid UTF-8: bytes from
// 0x80 up are read as Latin-1, the code page of the model files' texts,
// unless `utf8` says the text is UTF-8; even then a byte that is not part of
// a UTF-8 character is read as Latin-1 (\u00e9 for a lone 0xE9).
std::string JsonString(const std::string& text, bool utf8) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char character = text[i];
        auto byte = static_cast<unsigned char>(character);
        std::size_t length =
            utf8 && byte >= 0x80 ? Utf8CharacterLength(std::string_view(text).substr(i)) : 1;
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += character;
        } else if (byte < 0x20 || (utf8 && byte >= 0x80 && length == 0)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else if (byte >= 0x80 && !utf8) {
            json += static_cast<char>(0xC0 | (byte >> 6));
            json += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            json.append(text, i, length);
        }
        i += length == 0 ? 1 : length;
    }
    return json + '"';
}

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out) {
    out_ << '{';
    levels_.push_back({});
}

JsonWriter::~JsonWriter() {
    while (!levels_.empty()) Close();
    out_ << '\n';
}

void JsonWriter::Member(const std::string& key, const std::string& json) {
    Level& level = levels_.back();
    out_ << (level.hasMembers ? ",\n" : "\n") << std::string(2 * levels_.size(), ' ');
    if (!level.array) out_ << JsonString(key, true) << ": ";
    out_ << json;
    level.hasMembers = true;
}

void JsonWriter::Open(const std::string& key) {
    Member(key, "{");
    levels_.push_back({});
}

void JsonWriter::OpenArray(const std::string& key) {
    Member(key, "[");
    levels_.push_back({.array = true});
}

void JsonWriter::Close() {
    Level level = levels_.back();
    levels_.pop_back();
    if (level.hasMembers) out_ << '\n' << std::string(2 * levels_.size(), ' ');
    out_ << (level.array ? ']' : '}');
}

void JsonWriter::Text(const std::string& key, const std::string& value) {
    Member(key, JsonString(value, true));
}

void JsonWriter::Latin1Text(const std::string& key, const std::string& value) {
    Member(key, JsonString(value, false));
}

void JsonWriter::Number(const std::string& key, double value) {
    if (!std::isfinite(value)) return Null(key);
    // The shortest text that reads back as the very same double.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    Member(key, std::string(text, end));
}

void JsonWriter::Number(const std::string& key, std::optional<double> value) {
    if (value) return Number(key, *value);
    Null(key);
}

void JsonWriter::Count(const std::string& key, std::uint64_t value) {
    Member(key, std::to_string(value));
}

void JsonWriter::Boolean(const std::string& key, bool value) {
    Member(key, value ? "true" : "false");
}

void JsonWriter::Null(const std::string& key) {
    Member(key, "null");
}

void JsonWriter::NumberText(const std::string& key, const std::string& text) {
    Member(key, text);
}

}  // namespace udm
