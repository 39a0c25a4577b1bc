// Stored names: the bytes of an entry's name become text. The archive does not say reliably
// which encoding a name uses, so the bytes decide: any non-ASCII byte, all of them in
// well-formed UTF-8 sequences, means UTF-8; anything else is read in the ANSI code page.
#include "extract/names.h"
#include "platform/codepage.h"

namespace {

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// The length of the well-formed sequence at B[i] (a byte 0x80 or above), or 0. The forms are
// those of RFC 3629, section 4, plus ED A0..BF xx (the surrogates), which it excludes.
size_t SequenceLength(std::string_view B, size_t i) {
  const unsigned char lead = static_cast<unsigned char>(B[i]);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;  // no overlong forms
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;  // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (B.size() - i < length) return 0;
  const unsigned char second = static_cast<unsigned char>(B[i + 1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(B[i + k]))) return 0;
  return length;
}

// Decodes B when every non-ASCII byte is part of a well-formed sequence; false otherwise.
bool DecodeUtf8(std::string_view B, String& out) {
  out.clear();
  out.reserve(B.size());
  for (size_t i = 0; i < B.size();) {
    const unsigned char lead = static_cast<unsigned char>(B[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    const size_t length = SequenceLength(B, i);
    if (length == 0) return false;
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(B[i + k]) & 0x3F);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);  // ED A0..BF xx lands here as the surrogate itself
    }
    i += length;
  }
  return true;
}

}  // namespace

String DecodeStoredName(std::string_view B) {
  if (IsAscii(B)) return AsciiToString(B);  // the same in either reading; no converter needed
  String text;
  if (DecodeUtf8(B, text)) return text;
  return AnsiToString(B);
}
