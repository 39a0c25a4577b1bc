/*
 * Tests TZipHashedStringList, a string list with a case-folding hash index that is built lazily
 * and then kept in step with Add, Update, Delete and Clear. The first lookup creates a 1000-bucket
 * index from the whole list, and later changes update it in place. When the index gets too full it
 * is dropped, and the next lookup rebuilds it with one bucket per entry. Only ASCII letters are
 * folded, repeated names resolve to the latest position, and IndexOfName matches on the text
 * before the first '='.
 */
#include "directory/zip_hashed_string_list.h"

#include <gtest/gtest.h>

namespace {

// No index exists until a lookup needs one, and even a lookup on an empty list builds it with 1000
// buckets.
TEST(ZipHashedStringList, LookupOnAnEmptyListBuildsA1000BucketIndex) {
  TZipHashedStringList list;
  EXPECT_EQ(list.ValueHash(), nullptr);
  EXPECT_EQ(list.IndexOf(u"a"), -1);
  ASSERT_NE(list.ValueHash(), nullptr);
  EXPECT_EQ(list.ValueHash()->Size(), 1000u);
}

// '@', '[', '`' and '{' sit just outside A-Z and a-z and differ by the same 0x20 as the letters.
// The non-matching cases show that only letters are folded.
TEST(ZipHashedStringList, FoldsOnlyAsciiLetters) {
  TZipHashedStringList list;
  list.Add(u"docs/readme.txt");
  list.Add(u"Файл.txt");
  list.Add(u"[z]@");
  struct Case {
    std::u16string query;
    int expected;
  } cases[] = {
      {u"DOCS/README.TXT", 0}, {u"Docs/ReadMe.txt", 0}, {u"Файл.TXT", 1},
      {u"файл.txt", -1},  // Cyrillic is not folded
      {u"[Z]@", 2},       {u"{z]`", -1},  // neighbours of A-Z in the code table stay
  };
  for (const auto& c : cases) EXPECT_EQ(list.IndexOf(c.query), c.expected) << StringToUtf8(c.query);
}

TEST(ZipHashedStringList, RepeatedNamesResolveToTheLatest) {
  TZipHashedStringList list;
  list.Add(u"a/b.txt");
  list.Add(u"A/B.TXT");
  // The first lookup builds the index from the whole list, and later entries shadow earlier ones
  // that fold to the same key.
  EXPECT_EQ(list.IndexOf(u"a/b.txt"), 1);  // built from the whole list
  list.Add(u"a/B.txt");
  EXPECT_EQ(list.IndexOf(u"A/b.txt"), 2);  // added to the live index
}

// With 1000 buckets, 5000 names are still kept in the live index. Adding the 5001st discards it,
// and the next lookup rebuilds it with 5001 buckets, one per entry.
TEST(ZipHashedStringList, OverloadedIndexIsDiscardedAndRebuiltLarger) {
  TZipHashedStringList list;
  EXPECT_EQ(list.IndexOf(u"x"), -1);
  for (int i = 0; i < 5000; ++i) list.Add(u"n" + IntToStr(i));
  ASSERT_NE(list.ValueHash(), nullptr);
  EXPECT_EQ(list.ValueHash()->Size(), 1000u);
  list.Add(u"n5000");
  EXPECT_EQ(list.ValueHash(), nullptr);
  EXPECT_EQ(list.IndexOf(u"N4321"), 4321);
  EXPECT_EQ(list.ValueHash()->Size(), 5001u);
  for (int i = 0; i <= 5000; ++i) ASSERT_EQ(list.IndexOf(u"N" + IntToStr(i)), i);
}

// Each Update moves its position to the new key. Renaming the older "b" must leave the newer one
// at 2 findable.
TEST(ZipHashedStringList, UpdateKeepsTheIndexInStep) {
  TZipHashedStringList list;
  for (auto s : {u"a", u"b", u"b"}) list.Add(s);
  EXPECT_EQ(list.IndexOf(u"a"), 0);
  list.Update(0, u"C");
  list.Update(1, u"d");  // the older of two equal names: the other stays findable
  EXPECT_EQ(list.Get(0), u"C");
  EXPECT_EQ(list.IndexOf(u"a"), -1);
  EXPECT_EQ(list.IndexOf(u"c"), 0);
  EXPECT_EQ(list.IndexOf(u"d"), 1);
  EXPECT_EQ(list.IndexOf(u"b"), 2);
}

// After deleting position 1, the later entries are found one position lower, and Clear leaves no
// position behind for a following Add to collide with.
TEST(ZipHashedStringList, DeleteAndClearLeaveNoStalePositions) {
  TZipHashedStringList list;
  for (auto s : {u"a", u"b", u"c"}) list.Add(s);
  EXPECT_EQ(list.IndexOf(u"c"), 2);
  list.Delete(1);
  EXPECT_EQ(list.IndexOf(u"c"), 1);
  EXPECT_EQ(list.IndexOf(u"b"), -1);
  list.Clear();
  EXPECT_EQ(list.IndexOf(u"a"), -1);
  list.Add(u"z");
  EXPECT_EQ(list.IndexOf(u"Z"), 0);
}

// "plain" has no '=' and so no name. "other=x=y" is split at the first '=' only, and name lookup
// folds case like IndexOf.
TEST(ZipHashedStringList, IndexOfNameLooksAtTheTextBeforeTheFirstEquals) {
  TZipHashedStringList list;
  list.Add(u"Key=1");
  list.Add(u"plain");
  list.Add(u"other=x=y");
  EXPECT_EQ(list.IndexOfName(u"KEY"), 0);
  EXPECT_EQ(list.IndexOfName(u"plain"), -1);
  EXPECT_EQ(list.IndexOfName(u"other"), 2);
  list.Add(u"late=1");
  EXPECT_EQ(list.IndexOfName(u"late"), 3);
  list.Update(0, u"renamed=1");
  EXPECT_EQ(list.IndexOfName(u"key"), -1);
  list.Clear();
  EXPECT_EQ(list.IndexOfName(u"other"), -1);
}

// The empty string is an ordinary key. It is found only while some entry holds it, and after
// deleting position 0 the remaining one is found at its shifted position.
TEST(ZipHashedStringList, TheEmptyStringIsFoundExactlyWhileTheListHoldsOne) {
  TZipHashedStringList list;
  EXPECT_EQ(list.IndexOf(u""), -1);
  list.Add(u"a");
  list.Add(u"");
  EXPECT_EQ(list.IndexOf(u""), 1);
  list.Update(1, u"b");
  EXPECT_EQ(list.IndexOf(u""), -1);
  list.Update(0, u"");
  EXPECT_EQ(list.IndexOf(u""), 0);
  list.Add(u"");
  list.Delete(0);
  EXPECT_EQ(list.IndexOf(u""), 1);  // the second one is left
  list.Delete(1);
  EXPECT_EQ(list.IndexOf(u""), -1);
  list.Add(u"");
  list.Clear();
  EXPECT_EQ(list.IndexOf(u""), -1);
  list.Add(u"");
  EXPECT_EQ(list.IndexOf(u""), 0);
}

}  // namespace
