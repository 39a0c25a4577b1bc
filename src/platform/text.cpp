/*
 * Converts between UTF-8 and UTF-16 by decoding one code point at a time. Code points above U+FFFF
 * are split into surrogate pairs, and pairs are joined back on the way out. Invalid input becomes
 * U+FFFD. The remaining functions are small helpers on UTF-16 strings.
 */
#include "platform/text.h"

#include <ostream>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence starting at s[i]; advances i past it.
char32_t DecodeUtf8At(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) { ++i; return lead; }
  // The lead byte sets the number of continuation bytes: C2..DF one, F0..F4 three, other leads
  // from E0 two. Leads 80..C1 are rejected.
  int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  // A truncated sequence yields U+FFFD and skips only the lead byte, so the bytes after it are
  // decoded again.
  if (extra < 0 || i + extra >= s.size()) { ++i; return kReplacement; }
  // The mask keeps 5, 4 or 3 payload bits. Lead 0xC3 with continuation 0xA9 gives (3 << 6) | 0x29
  // = 0xE9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) { ++i; return kReplacement; }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  // Four-byte leads can encode values above U+10FFFF, so the result is checked before it is
  // returned.
  return cp > 0x10FFFF ? kReplacement : cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

String Utf8ToString(std::string_view utf8) {
  String out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = DecodeUtf8At(utf8, i);
    // U+1F600 minus 0x10000 is 0xF600. Its top ten bits 0x3D give D83D, and its low ten bits 0x200
    // give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string StringToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate joins with a following low surrogate into one code point, and the low one
    // is consumed too.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // a lone surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

String AsciiToString(std::string_view ascii) {
  String out;
  out.reserve(ascii.size());
  // Bytes from 0x80 upward become '?' rather than being decoded.
  for (char c : ascii) out += static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?';
  return out;
}

// Every code unit up to U+0020, controls included, counts as blank at either end.
String Trim(const String& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return s.substr(b, e - b);
}

String IntToStr(int64_t value) { return AsciiToString(std::to_string(value)); }

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::u16string_view s, std::u16string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

String ReplaceAll(String s, char16_t from, char16_t to) {
  for (auto& c : s)
    if (c == from) c = to;
  return s;
}

// The quotes show leading and trailing spaces in test output.
void PrintTo(const String& s, std::ostream* os) { *os << '"' << StringToUtf8(s) << '"'; }
