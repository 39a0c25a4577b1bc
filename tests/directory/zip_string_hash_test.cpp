/*
 * Tests TZipStringHash, a bucketed map from strings to ints in which repeated keys stack and the
 * most recent one answers. KeyHash is checked against worked values. Modify and Remove act on the
 * latest node, and Remove uncovers the earlier one. Keys sharing one bucket stay apart, Clear
 * keeps the bucket count, and a table created with zero buckets still stores and finds keys.
 */
#include "directory/zip_string_hash.h"

#include <gtest/gtest.h>

namespace {

// Each code unit is XORed in after rotating the running value left by 2. For "ab", 0x61 rotates to
// 0x184, and XOR with 0x62 gives 0x1E6. The long key shows that bits pushed out at the top come
// back at the bottom.
TEST(ZipStringHash, KeyHashRotatesByTwoAndXorsEachCodeUnit) {
  TZipStringHash hash(1);
  struct Case {
    std::u16string key;
    uint32_t expected;
  } cases[] = {
      {u"", 0},
      {u"a", 0x61},
      {u"ab", 0x1E6},
      {u"docs/readme.txt", 0x8082DC53},
      {u"файл/\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF",
       0x001492B3},  // bits wrap around
  };
  for (const auto& c : cases) EXPECT_EQ(hash.KeyHash(c.key), c.expected);
}

// Modify changes only the newest "a". Removing it uncovers the older value 1, and once no "a" is
// left, Remove does nothing and Modify returns false.
TEST(ZipStringHash, RepeatedKeysAnswerWithTheLatestNode) {
  TZipStringHash hash(7);
  hash.Add(u"a", 1);
  hash.Add(u"b", 2);
  hash.Add(u"a", 3);
  EXPECT_EQ(hash.ValueOf(u"a"), 3);
  EXPECT_TRUE(hash.Modify(u"a", 4));
  EXPECT_EQ(hash.ValueOf(u"a"), 4);
  hash.Remove(u"a");
  EXPECT_EQ(hash.ValueOf(u"a"), 1);
  hash.Remove(u"a");
  EXPECT_EQ(hash.ValueOf(u"a"), -1);
  EXPECT_FALSE(hash.Modify(u"a", 5));
  hash.Remove(u"a");
  EXPECT_EQ(hash.ValueOf(u"b"), 2);
}

// A single bucket puts every key on one chain. Removing the middle key must leave its neighbours
// reachable, and the nodes added afterwards must not disturb them.
TEST(ZipStringHash, KeysSharingABucketStayApart) {
  TZipStringHash hash(1);
  hash.Add(u"x", 1);
  hash.Add(u"y", 2);
  hash.Add(u"z", 3);
  hash.Remove(u"y");
  EXPECT_EQ(hash.ValueOf(u"x"), 1);
  EXPECT_EQ(hash.ValueOf(u"y"), -1);
  EXPECT_EQ(hash.ValueOf(u"z"), 3);
  hash.Add(u"w", 4);  // takes the removed node's place
  hash.Add(u"v", 5);
  EXPECT_EQ(hash.ValueOf(u"w"), 4);
  EXPECT_EQ(hash.ValueOf(u"v"), 5);
  EXPECT_EQ(hash.ValueOf(u"x"), 1);
  EXPECT_EQ(hash.ValueOf(u"z"), 3);
  hash.Clear();
  EXPECT_EQ(hash.ValueOf(u"x"), -1);
  EXPECT_EQ(hash.Size(), 1u);
}

// Zero buckets must still store and find a key.
TEST(ZipStringHash, ZeroBucketsStillWork) {
  TZipStringHash hash(0);
  hash.Add(u"a", 1);
  EXPECT_EQ(hash.ValueOf(u"a"), 1);
}

}  // namespace
