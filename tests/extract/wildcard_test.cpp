#include <gtest/gtest.h>

#include <random>

#include "extract/names.h"

namespace {

// The matcher's rule transcribed step by step, recursion and all: exponential, but the oracle
// the memoised matcher must agree with.
bool ReferenceMatch(std::u16string_view name, std::u16string_view mask, bool ignoreCase) {
  if (mask == u"*.*") return true;
  for (;;) {
    if (mask == u"*") return true;
    if (name.empty()) return mask.empty();
    if (mask.empty()) return false;
    if (mask[0] == u'*') {
      for (size_t k = 0; k < name.size(); ++k)
        if (ReferenceMatch(name.substr(k), mask.substr(1), ignoreCase)) return true;
      return false;
    }
    if (mask[0] != u'?') {
      char16_t a = name[0], b = mask[0];
      if (ignoreCase) {
        if (a >= u'A' && a <= u'Z') a += 32;
        if (b >= u'A' && b <= u'Z') b += 32;
      }
      if (a != b) return false;
    }
    name.remove_prefix(1);
    mask.remove_prefix(1);
  }
}

struct MatchCase {
  std::u16string_view name, mask;
  bool ignoreCase, expected;
};

TEST(WildcardMatch, EdgeCasesOfTheRule) {
  const MatchCase cases[] = {
      {u"readme", u"*.*", true, true},  // "*.*" needs no dot
      {u"", u"*.*", true, true},
      {u"", u"*", true, true},
      {u"", u"", true, true},
      {u"a", u"", true, false},
      {u"", u"?", true, false},
      {u"", u"a", true, false},
      // After "a", the first "*" tries the tail "bc" against the mask "*", and a call whose
      // mask is exactly "*" matches at once. (Only if that test were skipped where a call after
      // a "*" begins would this be false, and then no mask ending in "**" could match at all.)
      {u"abc", u"a**", true, true},
      {u"abc", u"**", true, true},
      {u"", u"**", true, false},  // the empty name meets the second "*" ...
      {u"a", u"a**", true, false},  // ... and so does the name at its end: no empty tail
      {u"ab", u"a**", true, true},
      {u"abc", u"a*", true, true},
      {u"abc", u"*c", true, true},
      {u"abc", u"*bc", true, true},
      {u"abc", u"*c*", true, true},  // after the "c", the mask left is exactly "*"
      {u"abc", u"abc*", true, true},
      {u"abc", u"abc*x", true, false},
      {u"abc", u"abc?", true, false},  // "?" needs a character
      {u"abc", u"a?c", true, true},
      {u"abc", u"???", true, true},
      {u"abc", u"????", true, false},
      {u"a", u"a.*", true, false},
      {u"a.", u"a.*", true, true},
      {u"a", u"a*.*", true, false},  // "*.*" counts on entry and after "*", not after a letter
      {u"ab", u"a*.*", true, false},
      {u"a.b", u"a*.*", true, true},
      {u"abcxyz", u"a**.*", true, true},  // the tail "*.*" after the first "*" matches anything
      {u"abc.x", u"*.*x", true, true},
      {u"docs/sub/b.txt", u"docs/*.txt", true, true},  // "*" crosses separators
      {u"docs\\sub\\b.txt", u"docs\\*.txt", true, true},
      {u"docs\\b.txt", u"docs?b.txt", true, true},
      {u"ABC.TXT", u"abc.txt", true, true},
      {u"ABC.TXT", u"abc.txt", false, false},
      {u"abc.txt", u"ABC.TXT", true, true},
      {u"\u00C4", u"\u00E4", true, false},  // only A-Z fold
      {u"[a]", u"[A]", true, true},
      {u"@", u"`", true, false},  // neighbours of the letters do not fold
      {u"[", u"{", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.name, c.mask, c.ignoreCase), c.expected)
        << "name '" << StringToUtf8(c.name) << "' mask '" << StringToUtf8(c.mask) << "' ignoreCase " << c.ignoreCase;
    EXPECT_EQ(ReferenceMatch(c.name, c.mask, c.ignoreCase), c.expected) << StringToUtf8(c.mask);
  }
}

TEST(WildcardMatch, AgreesWithTheLiteralRecursionOnRandomInputs) {
  std::mt19937 rng(20240515);
  const std::u16string_view nameAlphabet = u"aAb.\\/\u00E9";
  const std::u16string_view maskAlphabet = u"aAbB.*?*\\";
  auto pick = [&](std::u16string_view alphabet, size_t maxLength) {
    String s(std::uniform_int_distribution<size_t>(0, maxLength)(rng), u'\0');
    for (auto& c : s) c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    return s;
  };
  int matches = 0;
  for (int n = 0; n < 200000; ++n) {
    String name = pick(nameAlphabet, 10), mask = pick(maskAlphabet, 9);
    bool ignoreCase = n % 4 != 0;
    bool expected = ReferenceMatch(name, mask, ignoreCase);
    matches += expected;
    ASSERT_EQ(WildcardMatch(name, mask, ignoreCase), expected)
        << "name '" << StringToUtf8(name) << "' mask '" << StringToUtf8(mask) << "' ignoreCase " << ignoreCase;
  }
  EXPECT_GT(matches, 10000);  // the inputs exercise both answers
}

TEST(WildcardMatch, HostileMasksKeepTheirAnswers) {
  // 30 "*" between letters against 4,000 characters: the literal recursion would not finish.
  String stars;
  for (int k = 0; k < 30; ++k) stars += u"*a";
  String as(4000, u'a');
  EXPECT_TRUE(WildcardMatch(as, stars, true));
  EXPECT_FALSE(WildcardMatch(as, stars + u"*b", true));
  EXPECT_FALSE(WildcardMatch(as, stars + u"b", true));
  EXPECT_TRUE(WildcardMatch(as + u"b", stars + u"*b", true));
  EXPECT_TRUE(WildcardMatch(as + u"b", stars + u"*B", true));
  EXPECT_TRUE(WildcardMatch(as + u"b", stars + u"*b*", true));  // a mask left of "*" is all
  EXPECT_FALSE(WildcardMatch(as + u"b", stars + u"*b*.*", true));  // "*.*" after a letter is not
  EXPECT_FALSE(WildcardMatch(as + u"b", stars + u"*b**", true));  // no empty tail after a "*"
  EXPECT_FALSE(WildcardMatch(String(29, u'a'), stars, true));  // each "a" of the mask needs one
  // Many thousand "*" neither recurse on the call stack nor take long.
  String many;
  for (int k = 0; k < 2000; ++k) many += u"*a";
  EXPECT_TRUE(WildcardMatch(String(2500, u'a'), many, true));
  EXPECT_FALSE(WildcardMatch(String(2500, u'a'), many + u"*b", true));
}

struct MaskCase {
  std::u16string_view name, mask;
  bool expected;
};

TEST(MaskMatches, EdgeCasesOfTheRule) {
  const MaskCase cases[] = {
      {u"notes", u"*.*", true},  // the first "*.*" becomes "*"
      {u"a.b.c", u"*.*.*", true},
      {u"ab", u"*.*.*", true},  // "*" then the entry test of "*.*" after it
      {u"file.txt.", u"*.txt", true},  // the name's final "." is left out
      {u"file.txt", u"*.txt", true},
      {u"FILE.TXT", u"*.txt", true},  // always folds case
      {u"file.txt", u"", false},
      {u"", u"", false},
      {u"README", u"*.", true},  // "*." selects names without an extension
      {u"notes.", u"*.", true},
      {u"notes.txt", u"*.", false},
      {u"dir.d\\README", u"*.", true},  // the extension is that of the last component
      {u"a.b", u"*.*.", false},
      {u"docs\\a.txt", u"docs\\*.txt", true},
      {u"docs\\sub\\a.txt", u"docs\\*.txt", true},
      {u"docs\\a.txt", u"*.doc", false},
      {u"x", u"?", true},
      {u"xy", u"?", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskMatches(c.name, c.mask), c.expected)
        << "name '" << StringToUtf8(c.name) << "' mask '" << StringToUtf8(c.mask) << "'";
}

}  // namespace
