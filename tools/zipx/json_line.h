// One JSON object written as a single line, fields in the order they are added.
//
//   JsonLine line;
//   line.Add("name", u"docs\\a.txt").Add("size", 12).Add("encrypted", false);
//   std::cout << line.Text() << '\n';
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

class JsonLine {
 public:
  JsonLine& Add(std::string_view key, std::string_view utf8);
  JsonLine& Add(std::string_view key, const char* utf8) { return Add(key, std::string_view(utf8)); }
  JsonLine& Add(std::string_view key, const String& text) { return Add(key, StringToUtf8(text)); }
  JsonLine& Add(std::string_view key, int64_t number);
  JsonLine& Add(std::string_view key, int number) { return Add(key, static_cast<int64_t>(number)); }
  JsonLine& Add(std::string_view key, bool flag);
  std::string Text() const { return body_ + "}"; }

 private:
  JsonLine& AddRaw(std::string_view key, std::string_view json);
  std::string body_ = "{";
};

// The JSON string literal of UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);
