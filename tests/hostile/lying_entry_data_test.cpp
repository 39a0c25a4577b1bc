// Entry data that lies about itself: deflate streams that inflate far past the declared size,
// that never reach a final block, or that are nothing but empty blocks; stored sizes past the
// end of the archive or negative. Each ends with its stored data or at the declared size: the
// entry fails with native 8 and leaves no file, or it extracts what is really there.
#include <string>

#include "hostile/hostile_archive.h"
#include "platform/stream.h"
#include "support/zip_builder.h"

namespace hostile {
namespace {

// A deflate stored block (RFC 1951 3.2.4) that does not claim to be the last one.
std::string NonFinalStoredBlock(const std::string& data) {
  std::string block(1, '\0');
  test::PutLE(block, data.size(), 2);
  test::PutLE(block, ~data.size() & 0xFFFF, 2);
  return block + data;
}

test::ZipEntry& AddRawDeflate(test::ZipBuilder& b, const std::string& stored, const std::string& content) {
  test::ZipEntry e;
  e.name = "x.bin";
  e.method = 8;
  e.stored = stored;
  e.crc = test::Crc32(content);
  e.compSize = static_cast<uint32_t>(stored.size());
  e.uncompSize = static_cast<uint32_t>(content.size());
  return b.AddRaw(e);
}

// A stored entry whose compressed size lies in a ZIP64 block.
void AddWithZip64StoredSize(test::ZipBuilder& b, uint64_t storedSize) {
  test::ZipEntry& e = b.Add("x.bin", "payload");
  std::string size;
  test::PutLE(size, storedSize, 8);
  e.centralExtra = test::ExtraBlock(0x0001, size);
  e.compSize = 0xFFFFFFFF;
}

struct DataCase {
  const char* label;
  void (*add)(test::ZipBuilder&);  // adds the entry x.bin
  bool fails;                      // with native 8, when extracting and when testing
};

void PrintTo(const DataCase& c, std::ostream* out) { *out << c.label; }

const DataCase kDataCases[] = {
    {"InflatesFarPastItsDeclaredSize",
     [](test::ZipBuilder& b) { b.AddDeflated("x.bin", std::string(8 << 20, '\0')).uncompSize = 1000; }, true},
    {"InflatesToLessThanDeclared",
     [](test::ZipBuilder& b) { b.AddDeflated("x.bin", std::string(1000, 'x')).uncompSize = 1001; }, true},
    {"DeflateWithoutAFinalBlockEndsWithItsData",
     [](test::ZipBuilder& b) { AddRawDeflate(b, NonFinalStoredBlock("hello") + NonFinalStoredBlock(" world"), "hello world"); },
     false},
    {"NothingButEmptyBlocks",
     [](test::ZipBuilder& b) {
       std::string endless;
       for (int k = 0; k < 200000; ++k) endless += NonFinalStoredBlock("");
       AddRawDeflate(b, endless, "hello");
     },
     true},
    // Stored data is never read from inside the directory: what precedes it is the entry.
    {"StoredSizePastTheArchiveEnd", [](test::ZipBuilder& b) { b.Add("x.bin", "payload").compSize = 0x7FFFFFF0; }, false},
    {"Zip64StoredSizeOfExabytes", [](test::ZipBuilder& b) { AddWithZip64StoredSize(b, 1ull << 62); }, false},
    {"Zip64StoredSizeNegative", [](test::ZipBuilder& b) { AddWithZip64StoredSize(b, 1ull << 63); }, true},
};

class LyingEntryData : public HostileArchive, public ::testing::WithParamInterface<DataCase> {};

TEST_P(LyingEntryData, EndsWithItsDataOrFailsWithNative8) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  GetParam().add(b);
  Open(b.Build());
  Extract();
  Test();
  const std::vector<Failure> expected = {{"x.bin", poExtract, 8}, {"x.bin", poTest, 8}};
  EXPECT_EQ(failures, GetParam().fails ? expected : std::vector<Failure>{});
  const Paths written = GetParam().fails ? Paths{"base/", "base/a.txt"} : Paths{"base/", "base/a.txt", "base/x.bin"};
  EXPECT_EQ(Added(), written);
}

INSTANTIATE_TEST_SUITE_P(Entries, LyingEntryData, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A stream that would inflate to 8 MiB stops before its output passes the declared 1000 bytes.
TEST_F(HostileArchive, InflatingPastTheDeclaredSizeWritesNoMoreThanDeclared) {
  test::ZipBuilder b;
  b.AddDeflated("x.bin", std::string(8 << 20, '\0')).uncompSize = 1000;
  Open(b.Build());
  TMemoryStream out;
  try {
    zip.ExtractToStream(u"x.bin", &out);
    ADD_FAILURE() << "no error";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 8);
  }
  EXPECT_LE(out.Size(), 1000);
}

// A local header past the end cannot be read: the stream's read error ends the run, and the
// file created for the entry is gone.
TEST_F(HostileArchive, LocalHeaderPastTheEndEndsTheRunWithTheReadError) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  test::ZipEntry& e = b.Add("x.bin", "payload");
  e.overrideOffset = true;
  b.Build();
  e.offset = static_cast<uint32_t>(b.endRecordStart + 10);
  Open(b.Build());
  EXPECT_THROW(Extract(), EReadError);
  EXPECT_THROW(Test(), EReadError);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt"}));
}

}  // namespace
}  // namespace hostile
