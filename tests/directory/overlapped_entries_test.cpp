// Which entries of a loaded directory share stored bytes: ranges from the local header over the
// declared stored size, compared per volume, ZIP64 values where the fields are saturated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/decode_fixtures.h"
#include "directory/overlapped_entries.h"
#include "support/zip_builder.h"

namespace {

std::string Zip64Block(uint64_t size, uint64_t offset) {
  std::string data;
  test::PutLE(data, size, 8);
  test::PutLE(data, offset, 8);
  return test::ExtraBlock(0x0001, data);
}

// Which of the archive's entries the directory reports as overlapped.
std::vector<bool> Overlapped(const test::ZipBuilder& b) {
  test::MemoryArchive a(b.Build());
  TOverlappedEntries overlapped(*a.zip.DMHandle);
  std::vector<bool> result;
  for (int i = 0; i < a.zip.DMHandle->CDir.Count(); ++i) result.push_back(overlapped.Contains(i));
  return result;
}

TEST(OverlappedEntries, EntriesThatFollowEachOtherDoNotOverlap) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  b.Add("empty.txt", "");
  b.AddDeflated("c.txt", std::string(5000, 'c'));
  EXPECT_EQ(Overlapped(b), (std::vector<bool>{false, false, false}));
}

// A single file serves every volume number: a differing number keeps nothing apart.
TEST(OverlappedEntries, VolumeNumbersOfASingleFileDoNotSeparateEntries) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  test::ZipEntry& copy = b.Add("copy.txt", "alpha");
  copy.overrideOffset = true;
  copy.offset = 0;
  copy.diskNumberStart = 1;
  b.Add("c.txt", "c");
  EXPECT_EQ(Overlapped(b), (std::vector<bool>{true, true, false}));
}

TEST(OverlappedEntries, Zip64OffsetsAndSizesAreCompared) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  test::ZipEntry& copy = b.Add("copy.txt", "alpha");
  copy.centralExtra = Zip64Block(5, 0);
  copy.compSize = 0xFFFFFFFF;
  copy.overrideOffset = true;
  copy.offset = 0xFFFFFFFF;
  EXPECT_EQ(Overlapped(b), (std::vector<bool>{true, true}));
}

// A size near the largest offset must not wrap around to a range that ends before it starts.
TEST(OverlappedEntries, HugeSizesDoNotWrapAround) {
  test::ZipBuilder b;
  test::ZipEntry& huge = b.Add("huge.txt", "alpha");
  huge.centralExtra = Zip64Block(0x7FFFFFFFFFFFFFFF, 0);
  huge.compSize = 0xFFFFFFFF;
  b.Add("b.txt", "beta");
  EXPECT_EQ(Overlapped(b), (std::vector<bool>{true, true}));
}

// Behind a stub, folder entries keep their stored offsets while files move: folders never count.
TEST(OverlappedEntries, FolderEntriesAreLeftOut) {
  test::ZipBuilder b;
  b.stub = std::string(64, 'S');
  b.Add("a.txt", std::string(100, 'a'));
  b.Add("docs/", "").externalAttr = 0x10;  // its stored offset now lies inside a.txt's data
  EXPECT_EQ(Overlapped(b), (std::vector<bool>{false, false}));
}

}  // namespace
