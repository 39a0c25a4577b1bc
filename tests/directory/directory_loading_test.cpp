/*
 * Checks how opening an archive builds its index of central directory entries. ZipBuilder produces
 * the archive bytes in memory, Loaded writes them to a memory stream and opens them through
 * TZipArchiver, and each test inspects the items, StubSize and CentralDirOffset that result.
 * Damaged input is checked by catching EZipException and comparing NativeError, or, after
 * SetOpenCorruptedArchives(false), by expecting EReadError. Several tests see the lenient path
 * rebuild the index from local headers, which shows as a CentralDirOffset equal to the stream
 * size, lost comments and default attributes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "platform/codepage.h"
#include "support/zip_builder.h"

namespace {

using test::ExtraBlock;
using test::PutLE;
using test::ZipBuilder;

// An archive held in memory and opened through the component.
struct Loaded {
  TMemoryStream stream;
  // Declared after the stream, so it is destroyed first while the stream it was opened on still
  // exists.
  TZipArchiver zip{nullptr};

  // configure runs before OpenArchive, so options such as SetOpenCorruptedArchives or Zip64 mode
  // already apply while the directory is loaded.
  explicit Loaded(const std::string& bytes, const std::function<void(TZipArchiver&)>& configure = {}) {
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (configure) configure(zip);
    zip.OpenArchive(&stream, false);
  }
  TZipDirManager& dm() { return *zip.DMHandle; }
  int Count() { return dm().CDir.Count(); }
  TDirItem& Item(int i) { return *dm().CDir.GetItemPtr(i); }
  // Returns -1 when FileExists finds no entry; the lookup ignores case, as the "DOCS/B.TXT" check
  // below shows.
  int Find(const String& name) {
    int itemNo = -1;
    dm().CDir.FileExists(name, itemNo);
    return itemNo;
  }
};

// Returns the native error of an EZipException thrown while loading, or -1 if loading succeeds;
// any other exception type passes through to the test.
int NativeOfLoading(const std::string& bytes, const std::function<void(TZipArchiver&)>& configure = {}) {
  try {
    Loaded loaded(bytes, configure);
  } catch (const EZipException& e) {
    return e.NativeError;
  }
  return -1;
}

// The folder entry is marked only by externalAttr 0x10, so it counts as an item but not as a file.
std::string ThreeEntries(ZipBuilder& zip) {
  zip.Add("a.txt", "alpha");
  zip.AddDeflated("docs/b.txt", std::string(5000, 'b'));
  zip.Add("docs/", "").externalAttr = 0x10;
  return zip.Build();
}

TEST(DirectoryLoading, ReadsEveryCentralHeader) {
  ZipBuilder zip;
  std::string bytes = ThreeEntries(zip);
  Loaded a(bytes);
  ASSERT_EQ(a.Count(), 3);
  EXPECT_EQ(a.Item(0).Name, u"a.txt");
  EXPECT_EQ(a.Item(1).Name, u"docs/b.txt");
  EXPECT_EQ(a.Item(1).CompressionMethod, 8);
  EXPECT_EQ(a.Item(1).CentralDir.unCompSize, 5000u);
  EXPECT_EQ(a.Find(u"DOCS/B.TXT"), 1);
  EXPECT_EQ(a.dm().StubSize, 0);
  // Without a stub, the offset found must match where the builder actually wrote the directory.
  EXPECT_EQ(a.dm().CentralDirOffset, zip.centralDirStart);
  // FileCount is 2 while Count is 3, because the "docs/" folder item is left out.
  EXPECT_EQ(a.zip.FileCount(), 2);
}

TEST(DirectoryLoading, EmptyArchiveHasNoEntriesAndNoStub) {
  Loaded a(ZipBuilder().Build());
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.dm().StubSize, 0);
}

TEST(DirectoryLoading, LongestCommentIsRead) {
  ZipBuilder zip;
  zip.Add("a.txt", "x");
  // 65535 is the largest length the 16-bit comment length field can state.
  zip.comment = std::string(65535, 'c');
  Loaded a(zip.Build());
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(a.zip.Comment(), zip.comment);
}

TEST(DirectoryLoading, EndRecordOutOfReachIsRebuiltFromLocalHeaders) {
  ZipBuilder zip;
  zip.Add("a.txt", "alpha").comment = "lost";
  // 100000 bytes after the end record put it beyond the search; the rebuild finds the entry from
  // its local header but loses the central comment "lost".
  zip.trailing = std::string(100000, 'j');
  Loaded a(zip.Build());
  ASSERT_EQ(a.Count(), 1);
  EXPECT_EQ(a.Item(0).Name, u"a.txt");
  EXPECT_EQ(a.Item(0).Comment, "");
  // After a rebuild the directory offset is the stream size, as the rebuilt directory has no
  // stored position.
  EXPECT_EQ(a.dm().CentralDirOffset, a.stream.Size());
}

TEST(DirectoryLoading, SignaturesInsideTheCommentAreCheckedNearestTheEndFirst) {
  ZipBuilder zip;
  zip.Add("real.txt", "r");
  // A candidate that fails the checks (start disk above its own disk) is skipped.
  std::string failing;
  // 22 bytes in all: signature, its own disk 0, start disk 5, then 14 zero bytes.
  PutLE(failing, 0x06054B50, 4);
  PutLE(failing, 0, 2);
  PutLE(failing, 5, 2);
  failing += std::string(14, '\0');
  // The "x" and "y" keep the candidate away from both ends of the comment, so it is found only by
  // searching inside it.
  zip.comment = "x" + failing + "y";
  Loaded skipped(zip.Build());
  ASSERT_EQ(skipped.Count(), 1);
  EXPECT_EQ(skipped.Item(0).Name, u"real.txt");

  // A candidate that passes (an empty directory right before it) wins, being nearer the end.
  std::string passing;
  // Signature plus 18 zero bytes form a 22-byte record stating zero entries, which the loader
  // accepts in place of the real one.
  PutLE(passing, 0x06054B50, 4);
  passing += std::string(18, '\0');
  zip.comment = passing;
  Loaded fake(zip.Build());
  EXPECT_EQ(fake.Count(), 0);
}

struct StubCase {
  const char* name;
  bool zip64;
  bool offsetsFromArchiveStart;
};

class StubDetection : public ::testing::TestWithParam<StubCase> {};

TEST_P(StubDetection, StubSizeFoundAndOffsetsCountFromTheFileStart) {
  const StubCase& c = GetParam();
  // "MZ" plus 998 bytes makes the 1000-byte stub that StubSize must report.
  const std::string stub = "MZ" + std::string(998, 's');
  ZipBuilder plain;
  plain.zip64 = c.zip64;
  ThreeEntries(plain);
  ZipBuilder withStub = plain;
  withStub.stub = stub;
  withStub.offsetsFromArchiveStart = c.offsetsFromArchiveStart;

  Loaded before(plain.Build());
  Loaded after(withStub.Build());
  EXPECT_EQ(after.dm().StubSize, 1000);
  ASSERT_EQ(after.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    uint32_t original = before.Item(i).CentralDir.relOffsetLH;
    bool folder = after.Item(i).CentralDir.externalAttr & 0x10;
    // Each offset gains the 1000-byte stub, except a folder entry when the builder writes offsets
    // from the archive start, which keeps its original value; for example a.txt at 0 is expected
    // at 1000.
    uint32_t expected = folder && c.offsetsFromArchiveStart ? original : original + 1000;
    EXPECT_EQ(after.Item(i).CentralDir.relOffsetLH, expected) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Stubs, StubDetection,
                         ::testing::Values(StubCase{"ArchiveStart", false, true}, StubCase{"FileStart", false, false},
                                           StubCase{"Zip64ArchiveStart", true, true},
                                           StubCase{"Zip64FileStart", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DirectoryLoading, Zip64OffsetBehindAStubMovesWithTheStub) {
  ZipBuilder zip;
  zip.stub = std::string(300, 's');
  std::string block;
  // Eight bytes holding offset 0; the saturated 0xFFFFFFFF offset below makes the loader take the
  // offset from this block, so after the 300-byte stub it becomes 300 while the 32-bit field stays
  // saturated.
  PutLE(block, 0, 8);  // the local header offset, relative to the archive start
  auto& e = zip.Add("big.bin", "data");
  e.overrideOffset = true;
  e.offset = 0xFFFFFFFF;
  e.centralExtra = ExtraBlock(0x0001, block);
  Loaded a(zip.Build());
  EXPECT_EQ(a.dm().StubSize, 300);
  EXPECT_EQ(a.Item(0).CentralDir.relOffsetLH, 0xFFFFFFFFu);
  EXPECT_EQ(a.Item(0).Zip64ExtInfo.relOffsetLH, 300);
}

TEST(DirectoryLoading, Zip64RecordsAreFollowedWhateverTheMode) {
  ZipBuilder zip;
  zip.zip64 = true;
  std::string sizes;
  // The ZIP64 block stores the uncompressed size first, then the compressed one, matching the two
  // checks below.
  PutLE(sizes, 5000000000ll, 8);
  PutLE(sizes, 4000000000ll, 8);
  auto& e = zip.Add("huge.bin", "");
  e.compSize = e.uncompSize = 0xFFFFFFFF;
  e.centralExtra = ExtraBlock(0x0001, sizes);
  // zmDisabled governs writing only as far as this shows: the ZIP64 records are still read and
  // FZip64 is set.
  Loaded a(zip.Build(), [](TZipArchiver& z) { z.SetZip64Mode(zmDisabled); });
  EXPECT_TRUE(a.dm().FZip64);
  ASSERT_EQ(a.Count(), 1);
  EXPECT_TRUE(a.Item(0).bHugeFile);
  EXPECT_EQ(a.Item(0).Zip64ExtInfo.uncompSize, 5000000000ll);
  EXPECT_EQ(a.Item(0).Zip64ExtInfo.compSize, 4000000000ll);
  EXPECT_EQ(a.Item(0).Zip64ExtInfo.relOffsetLH, 0);
}

TEST(DirectoryLoading, LocatorWithoutZip64EndRecordIsNative40) {
  ZipBuilder zip;
  zip.zip64 = true;
  zip.Add("a.txt", "a");
  std::string bytes = zip.Build();
  // Counting back from the end record past the 20-byte locator and the 56-byte ZIP64 end record
  // lands on the first byte of that record's signature.
  bytes[zip.endRecordStart - 20 - 56] = 'X';  // spoil the ZIP64 end record's signature
  EXPECT_EQ(NativeOfLoading(bytes), 40);
}

TEST(DirectoryLoading, SaturatedCountWithoutZip64IsRebuilt) {
  ZipBuilder zip;
  zip.Add("a.txt", "a");
  zip.Add("b.txt", "b");
  // A count of 0xFFFF with no ZIP64 records behind it makes loading rebuild the index, hence the
  // offset check against the stream size.
  zip.entryCountOverride = 0xFFFF;
  Loaded a(zip.Build());
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.dm().CentralDirOffset, a.stream.Size());
}

TEST(DirectoryLoading, OemNamesConvertOnlyWithoutTheUtf8Flag) {
  const std::string oemName = "\x8F\xE0\xA8\xA2\xA5\xE2.txt";  // "Привет.txt" in code page 866
  const std::string utf8Name = "Привет.txt";
  ZipBuilder zip;
  zip.Add(oemName, "oem");
  zip.Add(utf8Name, "utf8").flags = 0x0800;
  std::string bytes = zip.Build();

  Loaded converted(bytes);
  // The conversions depend on the system code pages, so the checks are skipped elsewhere after the
  // plain load has already run.
  if (OemCodePage() != 866 || AnsiCodePage() != 1251) GTEST_SKIP() << "needs the Russian code pages";
  EXPECT_EQ(converted.Item(0).Name, u"Привет.txt");
  EXPECT_EQ(converted.Item(1).Name, u"Привет.txt");

  // With OEMFileNames off, the name without the UTF-8 flag is read in the ANSI code page 1251,
  // while the flagged name is unchanged.
  Loaded asAnsi(bytes, [](TZipArchiver& z) { z.Options().OEMFileNames = false; });
  EXPECT_EQ(asAnsi.Item(0).Name, CodePageToString(oemName, 1251));
  EXPECT_EQ(asAnsi.Item(1).Name, u"Привет.txt");
}

// Block 0x554E holds a 4-byte signature, a 4-byte stated length in UTF-16 units and the name as
// little-endian UTF-16 units.
std::string UnicodeNameBlock(int32_t statedLength, const std::u16string& name, uint32_t signature = 0x5843554E) {
  std::string data;
  PutLE(data, signature, 4);
  PutLE(data, static_cast<uint32_t>(statedLength), 4);
  for (char16_t c : name) PutLE(data, c, 2);
  return ExtraBlock(0x554E, data);
}

TEST(DirectoryLoading, UnicodeNameBlockRenamesTheEntryInTheIndex) {
  ZipBuilder zip;
  zip.Add("plain.txt", "p").centralExtra = UnicodeNameBlock(6, u"Юникод");
  // Signature 0 is not accepted, so the entry keeps its plain name and the block stays as its one
  // extra field.
  zip.Add("kept.txt", "k").centralExtra = UnicodeNameBlock(4, u"nope", 0);
  Loaded a(zip.Build());
  EXPECT_EQ(a.Item(0).Name, u"Юникод");
  EXPECT_EQ(a.Find(u"Юникод"), 0);
  EXPECT_EQ(a.Find(u"plain.txt"), -1);
  EXPECT_EQ(a.Item(1).Name, u"kept.txt");
  EXPECT_EQ(a.Item(1).ExtraFields.size(), 1u);
}

TEST(DirectoryLoading, ExtraBlocksAreKeptAndInterpreted) {
  ZipBuilder zip;
  std::string shortZip64;
  PutLE(shortZip64, 77, 8);  // only the uncompressed size, though both sizes are saturated
  auto& e = zip.Add("x.bin", "");
  e.compSize = e.uncompSize = 0xFFFFFFFF;
  // Three blocks and two stray bytes: the stray bytes do not form a fourth field, and the ZIP64
  // block holding only 77 fills the uncompressed size and leaves the compressed size 0.
  e.centralExtra = ExtraBlock(0x000A, std::string(32, 't')) + ExtraBlock(0x0001, shortZip64) +
                   ExtraBlock(0x5455, "\x03\x01\x02\x03\x04") + "\x01\x02";  // two stray bytes at the end
  // Seven bytes: a two-byte version 2, the two letters, strength byte 3 and the two-byte method 8,
  // read as caAES_256 over method 8.
  const std::string aes("\x02\x00" "AE" "\x03" "\x08\x00", 7);
  auto& a256 = zip.Add("aes.bin", "");
  a256.method = 99;
  a256.flags = 1;
  a256.centralExtra = ExtraBlock(0x9901, aes);
  auto& strength0 = zip.Add("aes0.bin", "");
  strength0.method = 99;
  // Strength 0 and inner method 0 without flag bit 1 give caPkzipClassic over method 0.
  strength0.centralExtra = ExtraBlock(0x9901, std::string("\x02\x00" "AE" "\x00" "\x00\x00", 7));
  auto& ownCrypto = zip.Add("own.bin", "");
  ownCrypto.method = 99;
  // With this extract version the method stays 99 even though the block matches that of item 1.
  ownCrypto.extractVersion = 0x4114;
  ownCrypto.centralExtra = ExtraBlock(0x9901, aes);

  Loaded a(zip.Build());
  const TDirItem& x = a.Item(0);
  ASSERT_EQ(x.ExtraFields.size(), 3u);
  EXPECT_EQ(x.ExtraFields[0].headerID, 0x000A);
  EXPECT_EQ(x.ExtraFields[0].dataSize, 32);
  EXPECT_EQ(x.ExtraFields[2].headerID, 0x5455);
  EXPECT_TRUE(x.bHugeFile);
  EXPECT_EQ(x.Zip64ExtInfo.uncompSize, 77);
  EXPECT_EQ(x.Zip64ExtInfo.compSize, 0);

  EXPECT_EQ(a.Item(1).EncryptionAlgorithm, caAES_256);
  EXPECT_EQ(a.Item(1).CompressionMethod, 8);
  EXPECT_EQ(a.Item(2).EncryptionAlgorithm, caPkzipClassic);
  EXPECT_EQ(a.Item(2).CompressionMethod, 0);
  EXPECT_EQ(a.Item(3).CompressionMethod, 99);
}

TEST(DirectoryLoading, TruncatedDirectoryIsRebuiltOrRaisesTheReadError) {
  ZipBuilder zip;
  zip.Add("a.txt", "alpha").comment = "first";
  zip.Add("b.txt", "beta").comment = "second";
  std::string bytes = zip.Build();
  // Removing 20 bytes leaves the central directory unreadable: the lenient open rebuilds both
  // entries without comments and with attribute 0x20, while the strict open raises EReadError.
  bytes.erase(zip.centralDirStart + 60, 20);  // cut inside the first central header's comment region

  Loaded rebuilt(bytes);
  ASSERT_EQ(rebuilt.Count(), 2);
  EXPECT_EQ(rebuilt.Item(1).Name, u"b.txt");
  EXPECT_EQ(rebuilt.Item(0).Comment, "");
  EXPECT_EQ(rebuilt.Item(0).CentralDir.externalAttr, 0x20u);

  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TZipArchiver strict(nullptr);
  strict.SetOpenCorruptedArchives(false);
  EXPECT_THROW(strict.OpenArchive(&stream, false), EReadError);
}

TEST(DirectoryLoading, NonZipDataIsAnInvalidArchive) {
  try {
    Loaded a(std::string(5000, 'n'));
    FAIL() << "loaded a file without any header";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 35);
    EXPECT_EQ(e.Message(), u"Invalid archive file. - Native error: 00035");
  }
}

TEST(DirectoryLoading, HugeDeclaredCountsNeverDriveAllocations) {
  // 100 bytes claiming four billion entries through ZIP64 records.
  std::string bytes = "..";
  PutLE(bytes, 0x06064B50, 4);
  PutLE(bytes, 44, 8);
  PutLE(bytes, 45, 4);
  PutLE(bytes, 0, 8);
  PutLE(bytes, 4000000000ll, 8);
  PutLE(bytes, 4000000000ll, 8);
  PutLE(bytes, 100, 8);
  PutLE(bytes, 0, 8);
  PutLE(bytes, 0x07064B50, 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, 2, 8);
  PutLE(bytes, 1, 4);
  PutLE(bytes, 0x06054B50, 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, 0xFFFFFFFF, 4);
  PutLE(bytes, 0xFFFFFFFF, 4);
  PutLE(bytes, 0xFFFFFFFF, 4);
  PutLE(bytes, 0, 2);
  ASSERT_EQ(bytes.size(), 100u);
  // Native 35, the same as for plain non-ZIP data, shows the huge counts were not trusted.
  EXPECT_EQ(NativeOfLoading(bytes), 35);  // rebuilt: no local header anywhere
  try {
    Loaded strict(bytes, [](TZipArchiver& z) { z.SetOpenCorruptedArchives(false); });
    FAIL();
  } catch (const EReadError&) {
  }
}

// An empty name followed by another entry fails with 59 in both modes; the second part shows an
// empty name as the last entry loads.
TEST(DirectoryLoading, EmptyNameFollowedByAnotherEntryIsNative59) {
  ZipBuilder zip;
  zip.Add("", "x");
  zip.Add("b.txt", "y");
  // The rebuild names its entries the same way, so the error comes out of it too.
  EXPECT_EQ(NativeOfLoading(zip.Build()), 59);
  EXPECT_EQ(NativeOfLoading(zip.Build(), [](TZipArchiver& z) { z.SetOpenCorruptedArchives(false); }), 59);

  ZipBuilder last;
  last.Add("a.txt", "x");
  last.Add("", "y");
  Loaded a(last.Build());
  EXPECT_EQ(a.Count(), 2);
}

TEST(DirectoryLoading, CompressedSizesBeyondTheArchiveAreNative57WhenStrict) {
  ZipBuilder zip;
  // A compressed size past the end of the archive is rejected with 57 only in strict mode; the
  // lenient open still lists the entry.
  zip.Add("a.txt", "alpha").compSize = 0xFFFFFF00;
  EXPECT_EQ(NativeOfLoading(zip.Build(), [](TZipArchiver& z) { z.SetOpenCorruptedArchives(false); }), 57);
  Loaded lenient(zip.Build());
  EXPECT_EQ(lenient.Count(), 1);
}

TEST(DirectoryLoading, RebuildReadsDataDescriptors) {
  ZipBuilder zip;
  auto& e = zip.Add("d.txt", "described");
  e.flags = 0x0008;
  e.descriptor = true;
  zip.Add("empty/", "");
  std::string bytes = zip.Build();
  // Cutting at the directory start removes the directory and end record, so only the rebuild can
  // load the entries.
  bytes.resize(zip.centralDirStart);  // no directory at all
  Loaded a(bytes);
  ASSERT_EQ(a.Count(), 2);
  // The CRC and the size of 9 bytes come from the data descriptor; the rebuild gives files
  // attribute 0x20 and the name ending in '/' attribute 0x10.
  EXPECT_EQ(a.Item(0).CentralDir.crc32, test::Crc32("described"));
  EXPECT_EQ(a.Item(0).CentralDir.compSize, 9u);
  EXPECT_EQ(a.Item(0).CentralDir.externalAttr, 0x20u);
  EXPECT_EQ(a.Item(1).CentralDir.externalAttr, 0x10u);
}

}  // namespace
