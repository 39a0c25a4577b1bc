/*
 * Checks the platform's code-page layer: on Linux the choice of OEM and ANSI pages from a locale
 * name, and on both systems conversion between those pages and UTF-16 strings, where unmappable
 * characters become '?'.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

#ifndef _WIN32
// On Windows the system itself chooses its code pages.
TEST(CodePage, LocalesChooseWineCodePages) {
  struct Case {
    const char* locale;
    int oem, ansi;
  };
  // Locales without a match, "C.UTF-8" and the empty name, fall back to 866 and 1251, the same
  // pages as "ru_RU.UTF-8".
  const Case cases[] = {
      {"ru_RU.UTF-8", 866, 1251}, {"en_US.UTF-8", 437, 1252}, {"de_DE@euro", 850, 1252},
      {"pl_PL", 852, 1250},       {"C.UTF-8", 866, 1251},     {"", 866, 1251},
  };
  for (const auto& c : cases) {
    int oem = 0, ansi = 0;
    CodePagesForLocale(c.locale, oem, ansi);
    EXPECT_EQ(oem, c.oem) << c.locale;
    EXPECT_EQ(ansi, c.ansi) << c.locale;
  }
}
#endif

TEST(CodePage, CyrillicConvertsBetween866And1251) {
  const std::string oem866 = "\x8F\xE0\xA8\xA2\xA5\xE2";  // "Привет" in 866
  const std::string ansi1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" in 1251
  EXPECT_EQ(CodePageToString(oem866, 866), u"Привет");
  EXPECT_EQ(CodePageToString(ansi1251, 1251), u"Привет");
  EXPECT_EQ(StringToCodePage(u"Привет", 866), oem866);
  EXPECT_EQ(StringToCodePage(u"Привет", 1251), ansi1251);
}

TEST(CodePage, OemToAnsiStopsAtTheFirstZeroByte) {
  if (OemCodePage() != 866 || AnsiCodePage() != 1251) GTEST_SKIP() << "needs the Russian code pages";
  // Conversion stops at the zero byte: the byte after it stays 0x8F while the first becomes 0xCF,
  // and the length stays 3.
  EXPECT_EQ(OemToAnsi(std::string("\x8F\0\x8F", 3)), std::string("\xCF\0\x8F", 3));
  EXPECT_EQ(OemToAnsi("plain"), "plain");
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(StringToCodePage(u"a\u4E2Db", 1251), "a?b");
#ifndef _WIN32
  EXPECT_EQ(CodePageToString("\x98", 1251), u"?");  // 0x98 is unassigned in 1251; Windows gives U+0098
#endif
}

}  // namespace
