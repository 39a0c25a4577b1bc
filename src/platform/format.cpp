/*
 * Expands a pattern from left to right, copying plain characters and replacing each placeholder
 * with the next argument in order. A placeholder is read as an optional '-', a width, an optional
 * '.precision' and a kind letter. The piece is built by its kind and then padded with spaces to
 * the width. A malformed placeholder, a missing argument or the wrong kind throws through
 * BadFormat.
 */
#include "platform/format.h"

#include "platform/exception.h"

namespace {

[[noreturn]] void BadFormat(const String& pattern) {
  throw EConvertError(u"Format '" + pattern + u"' invalid or incompatible with argument");
}

String Digits(uint64_t magnitude) {
  String out;
  do {
    // Digits are produced lowest first, each inserted at the front; the do-while makes zero give
    // "0" rather than an empty string.
    out.insert(out.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return out;
}

String FormatInteger(int64_t value, bool isUnsigned, int precision) {
  // "%u" shows a negative value as the 32-bit unsigned number it is stored as.
  bool negative = !isUnsigned && value < 0;
  // Negating in unsigned arithmetic gives the magnitude even for the most negative int64. For
  // "%d", -5 gives 5 plus a sign. For "%u", -1 gives 4294967295 with no sign.
  uint64_t magnitude = value >= 0  ? static_cast<uint64_t>(value)
                       : negative ? 0 - static_cast<uint64_t>(value)
                                  : static_cast<uint32_t>(value);
  String digits = Digits(magnitude);
  // Precision pads the digits only, before the sign is added, so "%.3d" of -7 gives "-007".
  if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), u'0');
  return negative ? u"-" + digits : digits;
}

int ReadNumber(const String& p, size_t& i) {
  int n = 0;
  while (i < p.size() && p[i] >= u'0' && p[i] <= u'9') n = n * 10 + (p[i++] - u'0');
  return n;
}

}  // namespace

String Format(const String& pattern, const FormatArg* args, size_t count) {
  String out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c != u'%') { out += c; continue; }
    if (++i >= pattern.size()) BadFormat(pattern);
    if (pattern[i] == u'%') { out += u'%'; continue; }
    bool leftAlign = false;
    if (pattern[i] == u'-') { leftAlign = true; ++i; }
    int width = ReadNumber(pattern, i);
    int precision = -1;
    if (i < pattern.size() && pattern[i] == u'.') { ++i; precision = ReadNumber(pattern, i); }
    if (i >= pattern.size() || next >= count) BadFormat(pattern);
    const FormatArg& arg = args[next++];
    String piece;
    switch (pattern[i]) {
      case u's':
        if (!arg.IsString()) BadFormat(pattern);
        piece = precision >= 0 ? arg.AsString().substr(0, precision) : arg.AsString();
        break;
      case u'd':
      case u'u':
        if (arg.IsString()) BadFormat(pattern);
        piece = FormatInteger(arg.AsInteger(), pattern[i] == u'u', precision);
        break;
      default:
        BadFormat(pattern);
    }
    // Width is applied after precision and counts the sign, so "%-5d" of 42 gives "42   " and
    // "%5.3d" of 7 gives "  007".
    if (static_cast<int>(piece.size()) < width) {
      String pad(width - piece.size(), u' ');
      piece = leftAlign ? piece + pad : pad + piece;
    }
    out += piece;
  }
  return out;
}

String Format(const String& pattern, std::initializer_list<FormatArg> args) {
  return Format(pattern, args.begin(), args.size());
}
