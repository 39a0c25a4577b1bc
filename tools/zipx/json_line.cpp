/*
 * Builds one JSON object as text. body_ starts as "{", each Add appends a comma when needed, then
 * the quoted key, a colon and the value's JSON, and Text closes the object with "}".
 */
#include "json_line.h"

#include <cstdio>

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

JsonLine& JsonLine::AddRaw(std::string_view key, std::string_view json) {
  // Anything beyond the opening brace means a field already exists, so a comma separates the two.
  if (body_.size() > 1) body_ += ",";
  body_ += JsonString(key);
  body_ += ":";
  body_ += json;
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view utf8) { return AddRaw(key, JsonString(utf8)); }

JsonLine& JsonLine::Add(std::string_view key, int64_t number) { return AddRaw(key, std::to_string(number)); }

JsonLine& JsonLine::Add(std::string_view key, bool flag) { return AddRaw(key, flag ? "true" : "false"); }
