/*
 * Checks DecodeStoredName, which turns the raw bytes of a stored entry name into a String: a name
 * whose non-ASCII bytes all form UTF-8 sequences (encoded surrogates included) is read as UTF-8,
 * and any other name is read whole in the ANSI code page. The tables assume code page 1251, which
 * RequireCodePage1251 checks first. On builds other than Windows, iconv is replaced by a counting
 * wrapper that forwards each call to the C library, so one test can show that ASCII and UTF-8
 * names never reach the converter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "extract/names.h"
#include "platform/codepage.h"

// On Windows the system converts; the count of C library conversions is a Linux matter.
#ifndef _WIN32
#include <dlfcn.h>
#include <iconv.h>

namespace {
// Atomic because gtest or the library may convert from more than one thread.
std::atomic<long> iconvCalls{0};
}  // namespace

// Counts the conversions the engine asks of the C library, then hands each on unchanged.
extern "C" size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
  using Iconv = size_t (*)(iconv_t, char**, size_t*, char**, size_t*);
  // RTLD_NEXT finds the next definition in load order, the C library's own; the static lookup runs
  // only on the first call.
  static const Iconv next = reinterpret_cast<Iconv>(dlsym(RTLD_NEXT, "iconv"));
  ++iconvCalls;
  return next(cd, in, inLeft, out, outLeft);
}
#endif

namespace {

// The ANSI reading these tests were written for; ctest runs them with LC_ALL=C.UTF-8, a locale
// without a language, which gives code page 1251.
void RequireCodePage1251() {
  // AnsiCodePage reports the page used for names that are not UTF-8; the expected strings below
  // are readings in 1251.
  ASSERT_EQ(AnsiCodePage(), 1251) << "run with LC_ALL=C.UTF-8 (as ctest does) and no ZIP_ANSI_CODEPAGE";
}

struct DecodeCase {
  std::string_view bytes;
  std::u16string_view text;
  const char* why;
};

TEST(DecodeStoredName, ReadsUtf8OrTheAnsiCodePage) {
  RequireCodePage1251();
  // One stray byte sends the whole name to the code page: C3 A9 E9 gives three characters rather
  // than two.
  const DecodeCase cases[] = {
      {"", u"", "empty"},
      {"readme.txt", u"readme.txt", "ASCII"},
      {std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3), "ASCII with a NUL"},
      {"\xC3\xA9", u"\u00E9", "two-byte UTF-8"},
      {"caf\xC3\xA9/", u"caf\u00E9/", "UTF-8 among ASCII"},
      {"\xD0\xB9\xE2\x82\xAC", u"\u0439\u20AC", "two- and three-byte UTF-8"},
      {"\xF0\x9F\x98\x80", u"\U0001F600", "four-byte UTF-8 becomes a surrogate pair"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", "the last code point"},
      {"\xED\xA0\x80", u"\xD800", "an encoded surrogate is accepted and kept"},
      {"\xED\xBF\xBF", u"\xDFFF", "the last surrogate"},
      {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00", "an encoded surrogate pair stays a pair"},
      {"\xE9", u"\u0439", "a lone E9 is 1251's short i"},
      {"\xC3\x28", u"\u0413(", "C3 28 is not UTF-8: both bytes in the code page"},
      {"\xC3\xA9\xE9", u"\u0413\u00A9\u0439", "one stray byte sends the whole name to the code page"},
      {"\xC3", u"\u0413", "a sequence cut short"},
      {"\xA9", u"\u00A9", "a lone continuation byte"},
      {"\xC0\xAF", u"\u0410\u0407", "C0 and C1 start only overlong forms"},
      {"\xE0\x9F\xBF", u"\u0430\u045F\u0457", "E0 needs A0..BF next (overlong)"},
      {"\xF0\x8F\xBF\xBF", u"\u0440\u040F\u0457\u0457", "F0 needs 90..BF next (overlong)"},
      {"\xF4\x90\x80\x80", u"\u0444\u0452\u0402\u0402", "F4 needs 80..8F next (above U+10FFFF)"},
      {"\xF5\x80\x80\x80", u"\u0445\u0402\u0402\u0402", "F5 starts nothing"},
      {"\xE1\x80", u"\u0431\u0402", "three-byte form cut short"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeStoredName(c.bytes), c.text) << c.why;
}

// An independent account of which two-byte and longer forms are UTF-8: with a single-byte ANSI
// page, the UTF-8 reading is exactly the one that is shorter than the bytes.
TEST(DecodeStoredName, AcceptsExactlyTheListedForms) {
  RequireCodePage1251();
  struct Form {
    unsigned char leadLow, leadHigh, secondLow, secondHigh;
    size_t length;
  };
  // Lead and second-byte ranges with the sequence length each starts; the narrowed second ranges
  // after E0, F0 and F4 reject overlong forms and values above U+10FFFF, while ED keeps the full
  // range, so surrogates pass.
  const Form forms[] = {{0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEF, 0x80, 0xBF, 3},
                        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      size_t expected = 0;
      for (const auto& f : forms)
        if (lead >= f.leadLow && lead <= f.leadHigh && second >= f.secondLow && second <= f.secondHigh) expected = f.length;
      for (size_t length = 2; length <= 4; ++length) {
        std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
        // Padding with 0x80 makes every later byte a continuation, so only lead, second and length
        // decide; C3 A9 80 fails because the third byte is a stray continuation.
        bytes.resize(length, '\x80');
        // With a single-byte page each byte becomes one unit, while UTF-8 yields fewer units than
        // bytes at every length, so a shorter result means the UTF-8 reading was chosen.
        const bool utf8 = DecodeStoredName(bytes).size() < length;
        ASSERT_EQ(utf8, expected == length) << std::hex << "lead " << lead << " second " << second << " length " << length;
      }
    }
  }
}

TEST(DecodeStoredName, EveryCodeUnitSurvivesItsUtf8Form) {
  // Every code point up to 0xFFFF, surrogates included, then every 97th above it to keep the loop
  // short.
  for (char32_t cp = 0x80; cp <= 0x10FFFF; cp += (cp < 0x10000 ? 1 : 97)) {
    std::string bytes;
    if (cp < 0x800) {
      bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else if (cp < 0x10000) {
      bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      bytes = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
               static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
    String expected;
    if (cp < 0x10000) {
      expected = String(1, static_cast<char16_t>(cp));
    } else {
      // For U+1F600, 0xF600 >> 10 is 0x3D and 0xF600 & 0x3FF is 0x200, giving D83D DE00 as in the
      // table above.
      expected = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
    }
    // The leading 'x' checks that an ASCII prefix does not change the reading.
    ASSERT_EQ(DecodeStoredName("x" + bytes), u"x" + expected) << std::hex << static_cast<uint32_t>(cp);
  }
}

#ifndef _WIN32
TEST(DecodeStoredName, PureAsciiNeverReachesIconv) {
  EXPECT_EQ(AnsiToString("\xE9"), DecodeStoredName("\xE9"));  // the converter is open
  // Counted from here, so the converter opened by the call above adds nothing.
  long before = iconvCalls;
  for (int n = 0; n < 100; ++n) {
    std::string name = "docs/readme-" + std::to_string(n) + ".txt";
    EXPECT_EQ(DecodeStoredName(name), AsciiToString(name));
  }
  EXPECT_EQ(iconvCalls - before, 0);
  DecodeStoredName("\xC3\xA9");  // UTF-8 needs no converter either
  EXPECT_EQ(iconvCalls - before, 0);
  DecodeStoredName("\xE9");  // the counter does see the code page
  EXPECT_GT(iconvCalls - before, 0);
}
#endif

}  // namespace
