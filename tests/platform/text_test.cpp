/*
 * Checks UTF-8 to UTF-16 round trips, the replacement of malformed input with U+FFFD, and
 * trimming.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Utf8RoundTripKeepsCyrillicAndAstralCharacters) {
  const std::string samples[] = {"", "plain", "Обновление", "ü€", "\xF0\x9F\x98\x80 emoji"};
  for (const auto& s : samples) EXPECT_EQ(StringToUtf8(Utf8ToString(s)), s);
  EXPECT_EQ(Utf8ToString("\xF0\x9F\x98\x80").size(), 2u);  // a surrogate pair
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToString("a\xC3"), u"a\uFFFD");
  // A lead byte without its continuation yields one replacement; the next character is kept.
  EXPECT_EQ(Utf8ToString("\xC3\x28"), u"\uFFFD(");
  EXPECT_EQ(Utf8ToString("\xFF"), u"\uFFFD");
  // A lone surrogate encodes as EF BF BD, the UTF-8 of U+FFFD.
  EXPECT_EQ(StringToUtf8(String(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, TrimRemovesSpacesAndControlCharacters) {
  EXPECT_EQ(Trim(u"  key \t"), u"key");
  EXPECT_EQ(Trim(u"   "), u"");
}

}  // namespace
