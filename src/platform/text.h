// Text types of the engine: UTF-16 strings for names and messages, 8-bit strings for
// passwords, comments and raw stored names. UTF-8 appears only at the operating-system boundary.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

using String = std::u16string;
using AnsiString = std::string;

// Lossless conversions between UTF-8 and UTF-16. Malformed input becomes U+FFFD.
String Utf8ToString(std::string_view utf8);
std::string StringToUtf8(std::u16string_view text);

// Text <-> 8-bit for pure ASCII inputs (debug and tests); non-ASCII code units become '?'.
String AsciiToString(std::string_view ascii);

String Trim(const String& s);
String IntToStr(int64_t value);
bool StartsWith(std::u16string_view s, std::u16string_view prefix);
bool EndsWith(std::u16string_view s, std::u16string_view suffix);
String ReplaceAll(String s, char16_t from, char16_t to);

// Lets gtest and iostreams print UTF-16 text readably.
void PrintTo(const String& s, std::ostream* os);
