// Entries whose stored data overlaps another entry's (the "zip bomb" of many central headers over
// one deflate stream, or of local headers quoted inside another entry's data) fail through the
// failure event with native 8, when extracting and when testing, before anything is written;
// the honest entries of the same archive are unaffected.
#include <string>
#include <vector>

#include "hostile/hostile_archive.h"
#include "support/zip_builder.h"

namespace hostile {
namespace {

// A central header that reuses the data of entry `source`, whose local header lies at `offset`.
test::ZipEntry HeaderOver(const test::ZipEntry& source, const std::string& name, uint32_t offset) {
  test::ZipEntry e = source;
  e.name = name;
  e.stored.clear();  // its own local header stays empty; the central one points at the source
  e.overrideOffset = true;
  e.offset = offset;
  return e;
}

// Ten central headers over one local header whose 4 MiB of zeros deflate to about 4 KiB.
std::string FullOverlap() {
  test::ZipBuilder b;
  const test::ZipEntry kernel = b.AddDeflated("kernel.bin", std::string(4 << 20, '\0'));
  for (int k = 1; k < 10; ++k) b.AddRaw(HeaderOver(kernel, "copy" + std::to_string(k) + ".bin", 0));
  b.Add("honest.txt", "honest");
  return b.Build();
}

std::vector<Failure> FullOverlapFailures(TZipProcessOperation operation) {
  std::vector<Failure> expected = {{"kernel.bin", operation, 8}};
  for (int k = 1; k < 10; ++k) expected.push_back({"copy" + std::to_string(k) + ".bin", operation, 8});
  return expected;
}

// The local header and data of a one-entry archive, to be quoted inside another entry's data.
std::string LocalRecord(const std::string& name, const std::string& content) {
  test::ZipBuilder one;
  one.Add(name, content);
  return one.Build().substr(0, one.centralDirStart);
}

// outer.bin stores the whole local record of inner.txt; inner.txt's central header points there.
std::string QuotedOverlap() {
  test::ZipBuilder b;
  b.Add("outer.bin", LocalRecord("inner.txt", "quoted payload"));
  test::ZipEntry inner;
  inner.name = "inner.txt";
  inner.crc = test::Crc32("quoted payload");
  inner.compSize = inner.uncompSize = 14;
  b.AddRaw(HeaderOver(inner, "inner.txt", 30 + 9));  // right after outer.bin's local header and name
  b.Add("honest.txt", "honest");
  return b.Build();
}

TEST_F(HostileArchive, CentralHeadersSharingOneStreamFailWhenExtracted) {
  Open(FullOverlap());
  Extract();
  EXPECT_EQ(failures, FullOverlapFailures(poExtract));
  EXPECT_EQ(Added(), (Paths{"base/", "base/honest.txt"}));
  EXPECT_EQ(ReadUnderBase("honest.txt"), "honest");
}

TEST_F(HostileArchive, CentralHeadersSharingOneStreamFailWhenTested) {
  Open(FullOverlap());
  Test();
  EXPECT_EQ(failures, FullOverlapFailures(poTest));
  EXPECT_TRUE(Added().empty());
}

// Extracting damaged data on purpose does not let overlapped entries through.
TEST_F(HostileArchive, OverlappedEntriesFailEvenWhenCorruptedFilesAreWanted) {
  Open(FullOverlap());
  zip.SetExtractCorruptedFiles(true);
  Extract();
  EXPECT_EQ(failures, FullOverlapFailures(poExtract));
  EXPECT_EQ(Added(), (Paths{"base/", "base/honest.txt"}));
}

TEST_F(HostileArchive, LocalHeaderQuotedInsideAnotherEntryFailsBoth) {
  Open(QuotedOverlap());
  Extract();
  Test();
  EXPECT_EQ(failures, (std::vector<Failure>{{"outer.bin", poExtract, 8},
                                            {"inner.txt", poExtract, 8},
                                            {"outer.bin", poTest, 8},
                                            {"inner.txt", poTest, 8}}));
  EXPECT_EQ(Added(), (Paths{"base/", "base/honest.txt"}));
}

// A declared size that reaches into the next entry's local header makes the two share bytes.
TEST_F(HostileArchive, SizeReachingIntoTheNextLocalHeaderFailsBothEntries) {
  test::ZipBuilder b;
  b.Add("first.txt", "first").compSize += 9 + 1;  // past its own name and data, one byte into the next
  b.Add("second.txt", "second");
  b.Add("third.txt", "third");
  Open(b.Build());
  Extract();
  EXPECT_EQ(failures, (std::vector<Failure>{{"first.txt", poExtract, 8}, {"second.txt", poExtract, 8}}));
  EXPECT_EQ(Added(), (Paths{"base/", "base/third.txt"}));
}

// The same declared size one byte shorter ends where the next header begins: nothing is shared.
TEST_F(HostileArchive, SizeEndingAtTheNextLocalHeaderIsNoOverlap) {
  test::ZipBuilder b;
  b.Add("first.txt", "first").compSize += 9;
  b.Add("second.txt", "second");
  Open(b.Build());
  Extract();
  // The first entry still fails its own length check, through the pipeline.
  EXPECT_EQ(failures, (std::vector<Failure>{{"first.txt", poExtract, 8}}));
  EXPECT_EQ(Added(), (Paths{"base/", "base/second.txt"}));
}

// Folder entries are never decoded, so one that shares an offset with a file takes nothing from it.
TEST_F(HostileArchive, FolderEntryAtAFileOffsetIsNoOverlap) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  test::ZipEntry folder;
  folder.externalAttr = 0x10;
  b.AddRaw(HeaderOver(folder, "docs/", 0));
  Open(b.Build());
  Extract();
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt", "base/docs/"}));
}

}  // namespace
}  // namespace hostile
