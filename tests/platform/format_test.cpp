/*
 * Checks Format's placeholders, widths, precisions and flags against expected strings, and that
 * missing, mismatched or unknown placeholders raise EConvertError.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace {

TEST(Format, PlaceholdersWidthsAndPrecisions) {
  struct Case {
    String pattern;
    std::vector<FormatArg> args;
    String expected;
  };
  // Widths pad but never cut ("%5d" with 123456), precision pads digits with zeros after the sign,
  // "%u" reads -1 as 32-bit unsigned (2^32 - 1), 64-bit values print whole, and extra arguments
  // are ignored.
  const Case cases[] = {
      {u"%s: %s", {String(u"Archiver"), String(u"x")}, u"Archiver: x"},
      {u"%5d", {13}, u"   13"},
      {u"%5d", {123456}, u"123456"},
      {u"%.3u", {7}, u"007"},
      {u"%.2d", {-5}, u"-05"},
      {u"%d%%", {50}, u"50%"},
      {u"%u", {-1}, u"4294967295"},
      {u"%-4d|", {7}, u"7   |"},
      {u"%.2s", {String(u"abc")}, u"ab"},
      {u"no placeholders", {1, 2}, u"no placeholders"},
      {u"Disk #%d", {int64_t{4928307200}}, u"Disk #4928307200"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.args.data(), c.args.size()), c.expected) << StringToUtf8(c.pattern);
}

TEST(Format, MissingOrMismatchedArgumentsRaise) {
  EXPECT_THROW(Format(u"%s %s", {String(u"one")}), EConvertError);
  EXPECT_THROW(Format(u"%d", {String(u"text")}), EConvertError);
  EXPECT_THROW(Format(u"%s", {5}), EConvertError);
  EXPECT_THROW(Format(u"%q", {5}), EConvertError);
  EXPECT_THROW(Format(u"trailing %", {5}), EConvertError);
}

}  // namespace
