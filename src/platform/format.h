// Text formatting with arguments tagged by their kind, as the engine's messages need:
// "%s" takes a string, "%d" and "%u" an integer; width ("%5d") and precision ("%.3u",
// "%.2d": minimum digits; "%.10s": maximum characters) are honoured, "%%" is a percent sign.
// A placeholder without an argument, or of the wrong kind, raises EConvertError;
// arguments beyond the placeholders are ignored.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "platform/text.h"

class FormatArg {
 public:
  FormatArg(const String& s) : value_(s) {}
  FormatArg(const char16_t* s) : value_(String(s)) {}
  FormatArg(int v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(long v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(long long v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<int64_t>(v)) {}

  bool IsString() const { return std::holds_alternative<String>(value_); }
  const String& AsString() const { return std::get<String>(value_); }
  int64_t AsInteger() const { return std::get<int64_t>(value_); }

 private:
  std::variant<String, int64_t> value_;
};

String Format(const String& pattern, std::initializer_list<FormatArg> args);
String Format(const String& pattern, const FormatArg* args, size_t count);
