/*
 * Tests TZipDirArray, a growable array of directory items whose names are mirrored in a hashed
 * name list used for case-folded lookup. The helpers build extra-field blocks and items, fill
 * names through SetCount and SetItemName, and look names up through FileExists. The cases cover
 * the capacity growth steps and that items stay in place when the array grows. They also check
 * that stored block data is copied on SetItem but shared on GetItem, and that deletion keeps the
 * array and the name index in step. Each failing call must raise its native error and leave the
 * array and index unchanged.
 */
#include "directory/zip_dir_array.h"

#include <gtest/gtest.h>

#include <functional>

#include "archiver/zip_exception.h"

namespace {

// dataSize comes from the vector length cut to 16 bits, and the bytes are moved into shared
// storage so that tests can compare pData pointers.
TZipExtraFieldDataBlock Block(uint16_t id, std::vector<uint8_t> data) {
  auto size = static_cast<uint16_t>(data.size());
  return {id, size, std::make_shared<std::vector<uint8_t>>(std::move(data))};
}

TDirItem Item(const String& name, std::vector<TZipExtraFieldDataBlock> blocks = {}) {
  TDirItem item;
  item.Name = name;
  item.ExtraFields = std::move(blocks);
  return item;
}

// An array loaded the way the directory manager does it: Count first, then the names in order.
void Load(TZipDirArray& dir, std::initializer_list<String> names) {
  // Names are appended after any items already present, so the first new name goes to index Count
  // and the rest follow in order.
  int first = dir.Count();
  dir.SetCount(first + static_cast<int>(names.size()));
  int i = first;
  for (const String& name : names) dir.SetItemName(i++, name);
}

std::vector<String> Names(const TZipDirArray& dir) {
  std::vector<String> names;
  for (int i = 0; i < dir.Count(); ++i) names.push_back(dir.GetItem(i).Name);
  return names;
}

int Find(TZipDirArray& dir, const String& name) {
  // Starting at -2 rather than -1 lets the check below catch a call that leaves itemNo untouched;
  // a miss must set it to -1.
  int itemNo = -2;
  bool found = dir.FileExists(name, itemNo);
  EXPECT_EQ(found, itemNo >= 0);
  return itemNo;
}

// Only changes of capacity are recorded. From zero the step doubles, 1000, 2000, 4000, 8000, then
// stays at 10000, giving 1000, 3000, 7000, 15000, 25000, 35000, and 45000 once count 35001 passes
// 35000.
TEST(ZipDirArray, GrowthStepsDoubleUpToTenThousand) {
  TZipDirArray dir;
  std::vector<int> capacities;
  for (int count = 1; count <= 35001; ++count) {
    dir.SetCount(count);
    if (capacities.empty() || capacities.back() != dir.Capacity()) capacities.push_back(dir.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{1000, 3000, 7000, 15000, 25000, 35000, 45000}));
}

// A request of 5000 is larger than the first 1000 step, so exactly 5000 is allocated. Shrinking to
// 4000 keeps that storage, and only a count of zero releases it.
TEST(ZipDirArray, AJumpPastTheStepAllocatesExactly) {
  TZipDirArray dir;
  dir.SetCount(5000);
  EXPECT_EQ(dir.Capacity(), 5000);
  dir.SetCount(4000);
  EXPECT_EQ(dir.Capacity(), 5000);
  EXPECT_EQ(dir.Count(), 4000);
  dir.SetCount(0);
  EXPECT_EQ(dir.Capacity(), 0);
}

TEST(ZipDirArray, ItemsKeepTheirPlaceWhenALargeDirectoryGrowsFurther) {
  TZipDirArray dir;
  dir.SetCount(20000);  // one jump: the storage of a large directory in one piece
  for (int i = 0; i < dir.Count(); ++i) dir.SetItemName(i, u"f" + IntToStr(i));
  // The pointer is taken before growth so the test can show that growing by one slot does not move
  // the existing item or drop its fields.
  PDirItem kept = dir.GetItemPtr(12345);
  kept->CentralDir.crc32 = 0x12345678;
  dir.SetCount(20001);
  EXPECT_EQ(dir.GetItemPtr(12345), kept);
  EXPECT_EQ(kept->Name, u"f12345");
  EXPECT_EQ(kept->CentralDir.crc32, 0x12345678u);
  // The slot added by growth is blank, and the earlier names stay indexed alongside the newly set
  // one.
  EXPECT_TRUE(dir.GetItem(20000).Name.empty());
  dir.SetItemName(20000, u"last");
  EXPECT_EQ(Find(dir, u"F19999"), 19999);
  EXPECT_EQ(Find(dir, u"LAST"), 20000);
}

TEST(ZipDirArray, NewSlotsStartEmpty) {
  TZipDirArray dir;
  dir.SetCount(1);
  TDirItem item = dir.GetItem(0);
  EXPECT_TRUE(item.Name.empty());
  EXPECT_TRUE(item.ExtraFields.empty());
  EXPECT_EQ(item.Stream, nullptr);
  EXPECT_FALSE(item.Tagged);
  EXPECT_EQ(item.CentralDir.relOffsetLH, 0u);
}

// Changing the source after SetItem must not reach the stored copy, so SetItem copies the block
// bytes. A block with null pData keeps its dataSize of 4 unchanged.
TEST(ZipDirArray, SetItemStoresItsOwnBlockDataAndGetItemSharesIt) {
  TZipDirArray dir;
  dir.SetCount(1);
  TDirItem source = Item(u"a.txt", {Block(0x5455, {1, 2, 3}), {0x000A, 4, nullptr}});
  dir.SetItem(0, source);
  (*source.ExtraFields[0].pData)[0] = 9;

  TDirItem copy = dir.GetItem(0);
  ASSERT_EQ(copy.ExtraFields.size(), 2u);
  EXPECT_EQ(copy.ExtraFields[0].Data()[0], 1);
  EXPECT_EQ(copy.ExtraFields[1].pData, nullptr);
  EXPECT_EQ(copy.ExtraFields[1].dataSize, 4);
  // GetItem returns an item whose block data is the same object the array holds, not a fresh copy.
  EXPECT_EQ(copy.ExtraFields[0].pData, dir.GetItemPtr(0)->ExtraFields[0].pData);
  EXPECT_EQ(Find(dir, u"A.TXT"), 0);
}

// Setting an item over an already indexed slot drops the old name from the index, so "a" is no
// longer found.
TEST(ZipDirArray, SetItemOverAnIndexedItemRenamesIt) {
  TZipDirArray dir;
  Load(dir, {u"a", u"b"});
  dir.SetItem(0, Item(u"c"));
  EXPECT_EQ(Find(dir, u"a"), -1);
  EXPECT_EQ(Find(dir, u"c"), 0);
  EXPECT_EQ(Find(dir, u"b"), 1);
}

// "a/b.txt" and "A/B.TXT" fold to the same key, and either spelling finds the later entry at 2.
// Cyrillic letters are not folded, so only the exact "Файл" matches.
TEST(ZipDirArray, LookupFoldsOnlyAsciiAndPrefersTheLatest) {
  TZipDirArray dir;
  Load(dir, {u"readme.txt", u"a/b.txt", u"A/B.TXT", u"Файл"});
  EXPECT_EQ(Find(dir, u"README.TXT"), 0);
  EXPECT_EQ(Find(dir, u"a/b.txt"), 2);
  EXPECT_EQ(Find(dir, u"A/B.TXT"), 2);
  EXPECT_EQ(Find(dir, u"файл"), -1);
  EXPECT_EQ(Find(dir, u"Файл"), 3);
}

// Deleting index 1 shifts "three" down to 1 in both the items and the index. Capacity stays at the
// 1000 step.
TEST(ZipDirArray, DeleteOfTheMiddleItemKeepsTheOthersFindable) {
  TZipDirArray dir;
  Load(dir, {u"one", u"two", u"three"});
  dir.DeleteItem(1);
  EXPECT_EQ(Names(dir), (std::vector<String>{u"one", u"three"}));
  EXPECT_EQ(Find(dir, u"one"), 0);
  EXPECT_EQ(Find(dir, u"three"), 1);
  EXPECT_EQ(Find(dir, u"two"), -1);
  EXPECT_EQ(dir.Capacity(), 1000);
}

// The array holds the only owning reference to the owned stream, so the expired weak_ptr shows
// that deletion released it because bDestroyStream was set.
TEST(ZipDirArray, DeleteReleasesAStreamTheItemOwnsOnly) {
  TZipDirArray dir;
  dir.SetCount(2);
  auto owned = std::make_shared<TMemoryStream>();
  std::weak_ptr<TMemoryStream> watch = owned;
  dir.GetItemPtr(0)->Stream = std::move(owned);
  dir.GetItemPtr(0)->bDestroyStream = true;
  TMemoryStream callers;
  // The aliasing constructor with an empty owner gives a non-owning pointer to a stack object.
  // After deletion it must come through unchanged at index 0.
  dir.GetItemPtr(1)->Stream = std::shared_ptr<TStream>(std::shared_ptr<TStream>(), &callers);

  dir.DeleteItem(0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(dir.GetItem(0).Stream.get(), &callers);
}

// After the empty name at index 0, the name list holds one line. Naming index 1 then raises native
// 59 and leaves both the item name and the list as they were.
TEST(ZipDirArray, SetItemNameAfterAnEmptyNamedItemRaises59) {
  TZipDirArray dir;
  dir.SetCount(2);
  dir.SetItemName(0, u"");
  try {
    dir.SetItemName(1, u"x");
    FAIL() << "no exception";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 59);
    EXPECT_EQ(e.Message(), u"Hashed list of file names is invalid - Native error: 00059");
  }
  EXPECT_EQ(dir.GetItem(1).Name, u"");
  EXPECT_EQ(dir.ItemNames().Count(), 1);
}

// Each case runs on a fresh array with Count 4 whose slots 0 and 1 are named "a" and "b" and whose
// slots 2 and 3 have no name. Natives 1 to 4 tell the bounds-checking operations apart, 58 marks a
// slot past the end of the name list, and 59 marks an index that disagrees with an item.
TEST(ZipDirArray, FailuresRaiseTheirNativeAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(TZipDirArray&)> act;
    int native;
  } cases[] = {
      {"SetItem below 0", [](TZipDirArray& d) { d.SetItem(-1, Item(u"x")); }, 1},
      {"SetItem at Count", [](TZipDirArray& d) { d.SetItem(4, Item(u"x")); }, 1},
      {"GetItem at Count", [](TZipDirArray& d) { d.GetItem(4); }, 2},
      {"GetItemPtr below 0", [](TZipDirArray& d) { d.GetItemPtr(-1); }, 3},
      {"DeleteItem at Count", [](TZipDirArray& d) { d.DeleteItem(4); }, 4},
      {"SetItem past the names", [](TZipDirArray& d) { d.SetItem(3, Item(u"x")); }, 58},
      {"SetItemName of a name indexed elsewhere",
       [](TZipDirArray& d) {
         // Renaming the item directly bypasses the index. Its name "A" folds to the "a" indexed at
         // 0, so SetItemName on 1 finds the index out of step.
         d.GetItemPtr(1)->Name = String(u"A");
         d.SetItemName(1, u"x");
       },
       59},
  };
  for (const auto& c : cases) {
    TZipDirArray dir;
    Load(dir, {u"a", u"b"});
    dir.SetCount(4);
    try {
      c.act(dir);
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const EZipException& e) {
      EXPECT_EQ(e.NativeError, c.native) << c.what;
      // Natives below 58 are the bounds errors, and the others report the invalid hashed name
      // list.
      EXPECT_NE(e.Message().find(c.native < 58 ? u"Index out of bounds" : u"Hashed list of file names is invalid"),
                String::npos);
    }
    // Every failure must leave the count, the name lines and both lookups exactly as Load set
    // them.
    EXPECT_EQ(dir.Count(), 4) << c.what;
    EXPECT_EQ(dir.ItemNames().Lines(), (std::vector<String>{u"a", u"b"})) << c.what;
    EXPECT_EQ(Find(dir, u"a"), 0) << c.what;
    EXPECT_EQ(Find(dir, u"b"), 1) << c.what;
  }
}

// Clear empties the items and the index but keeps the 1000 storage. A slot reused afterwards must
// not show the extra fields it held before.
TEST(ZipDirArray, ClearKeepsTheStorageAndEmptiesEverything) {
  TZipDirArray dir;
  Load(dir, {u"a", u"b"});
  dir.GetItemPtr(0)->ExtraFields.push_back(Block(1, {1}));
  dir.Clear();
  EXPECT_EQ(dir.Count(), 0);
  EXPECT_EQ(dir.Capacity(), 1000);
  EXPECT_EQ(Find(dir, u"a"), -1);
  dir.SetCount(1);
  EXPECT_TRUE(dir.GetItem(0).ExtraFields.empty());
}

TEST(ZipDirArray, ClearTagsUntagsEveryItem) {
  TZipDirArray dir;
  dir.SetCount(3);
  for (int i = 0; i < 3; ++i) dir.GetItemPtr(i)->Tagged = true;
  dir.ClearTags();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(dir.GetItem(i).Tagged);
}

// The source block carries its own data, so the pointer comparison after Append shows that
// appended items get separate copies.
TEST(ZipDirArray, AssignAndAppendCopyItemsWithTheirOwnData) {
  TZipDirArray source;
  source.SetCount(2);
  source.SetItem(0, Item(u"x", {Block(0x9901, {1, 0, 'A', 'E', 3, 8, 0})}));
  source.SetItem(1, Item(u"y"));

  TZipDirArray dir;
  Load(dir, {u"old"});
  dir.Append(source);
  EXPECT_EQ(Names(dir), (std::vector<String>{u"old", u"x", u"y"}));
  EXPECT_EQ(Find(dir, u"Y"), 2);
  EXPECT_NE(dir.GetItem(1).ExtraFields[0].pData, source.GetItem(0).ExtraFields[0].pData);

  dir.Assign(source);
  EXPECT_EQ(Names(dir), (std::vector<String>{u"x", u"y"}));
  EXPECT_EQ(Find(dir, u"old"), -1);
  EXPECT_EQ(Find(dir, u"x"), 0);

  // Appending the array to itself doubles it. Lookup of "x" then answers with the later copy at 2,
  // and Assign from itself keeps all 4 items.
  dir.Append(dir);
  EXPECT_EQ(Names(dir), (std::vector<String>{u"x", u"y", u"x", u"y"}));
  EXPECT_EQ(Find(dir, u"x"), 2);
  dir.Assign(dir);
  EXPECT_EQ(dir.Count(), 4);
}

}  // namespace
