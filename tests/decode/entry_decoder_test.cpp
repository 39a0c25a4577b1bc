// The entry data pipeline over archives from the byte-level builder: lengths and where the data
// lies, unsupported methods, damaged data, progress and cancel, the disk-full retry, and the
// guard against entries that inflate beyond their declared size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archiver/zip_exception.h"
#include "decode/decode_fixtures.h"
#include "decode/null_stream.h"
#include "support/zip_builder.h"

namespace {

using test::MemoryArchive;

// 1 MiB is the input chunk that the position checks below compare against.
constexpr int64_t kChunk = 1 << 20;

// Bytes that deflate hardly at all, so the stored data spans several input chunks.
std::string Noise(size_t size) {
  std::string out(size, '\0');
  // The xorshift steps (13, 17, 5) from a fixed seed give the same bytes on each run.
  uint32_t x = 12345;
  for (char& c : out) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  return out;
}

std::string Extract(MemoryArchive& a, const String& name) {
  TMemoryStream out;
  a.zip.ExtractToStream(name, &out);
  return test::StreamText(out);
}

// The decoding alone, with progress on, so the closing events of ExtractToStream cannot reset
// a cancel.
void DecodeFirstEntry(MemoryArchive& a, TStream& out) {
  a.zip.FProgressEnabled = true;
  a.zip.FProcessedFileCount = 1;
  a.zip.DecodeItemToStream(0, &out, 0, 0);
}

// Returns the NativeError of a thrown EZipException, or 0 when the action throws nothing. Other
// exception types pass through.
int NativeErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZipException& e) {
    return e.NativeError;
  }
  return 0;
}

// Counts the file progress events of the decoding itself (phase ppProcess) and their values.
struct ProgressLog {
  std::vector<double> file;
  std::vector<double> overall;
  // Only ppProcess events are logged, so events of other phases around an extraction are not
  // counted.
  void Attach(TZipBaseArchiver& zip) {
    zip.OnFileProgress = [this](TComponent*, const String&, double p, TZipProcessOperation, TZipProgressPhase phase,
                                bool&) {
      if (phase == ppProcess) file.push_back(p);
    };
    zip.OnOverallProgress = [this](TComponent*, double p, TZipProcessOperation, TZipProgressPhase phase, bool&) {
      if (phase == ppProcess) overall.push_back(p);
    };
  }
};

TEST(EntryDecoder, EmptyStoredEntrySucceedsWithoutProgressEvents) {
  test::ZipBuilder b;
  b.Add("empty.txt", "");
  MemoryArchive a(b.Build());
  ProgressLog log;
  log.Attach(a.zip);
  EXPECT_EQ(Extract(a, u"empty.txt"), "");
  // A zero-byte entry sends no ppProcess event at all.
  EXPECT_TRUE(log.file.empty());
  EXPECT_TRUE(log.overall.empty());
}

TEST(EntryDecoder, DeflatedEntryLongerThanOneChunkContinuesOneZlibStream) {
  // The 1 MiB of noise alone pushes the compressed size past one chunk, which the ASSERT below
  // confirms.
  std::string content = Noise(kChunk) + test::MixedText(3 * kChunk);
  test::ZipBuilder b;
  b.AddDeflated("big.bin", content);
  MemoryArchive a(b.Build());
  ASSERT_GT(a.Item(0).CentralDir.compSize, kChunk);
  ProgressLog log;
  log.Attach(a.zip);
  EXPECT_TRUE(Extract(a, u"big.bin") == content);
  ASSERT_FALSE(log.file.empty());
  EXPECT_EQ(log.file.front(), 0);  // reported before the first inflate call
  EXPECT_TRUE(std::is_sorted(log.file.begin(), log.file.end()));
  // The values only rise and stay under 100 in this phase.
  EXPECT_LT(log.file.back(), 100.0);
}

TEST(EntryDecoder, StoredDataIsReportedOncePerPiece) {
  test::ZipBuilder b;
  b.Add("s.bin", Noise(200000));
  MemoryArchive a(b.Build());
  ProgressLog log;
  log.Attach(a.zip);
  Extract(a, u"s.bin");
  std::vector<double> expected;
  // The stored data is reported in pieces of 65535 bytes. 200000 bytes make three full pieces and
  // 3395 left over, giving events at 32.7675, 65.535, 98.3025 and 100 percent.
  for (double done : {65535, 131070, 196605, 200000}) expected.push_back(done / 200000 * 100);
  EXPECT_THAT(log.file, testing::Pointwise(testing::DoubleEq(), expected));
  EXPECT_THAT(log.overall, testing::Pointwise(testing::DoubleEq(), expected));
}

// The local lengths decide where the data begins.
TEST(EntryDecoder, LocalExtraFieldLongerThanTheCentralOne) {
  test::ZipBuilder b;
  // a.txt has an extra block only in its local header and b.txt only in its central record, so
  // local and central lengths differ both ways.
  b.AddDeflated("a.txt", "local extra differs").localExtra = test::ExtraBlock(0x7777, std::string(37, 'x'));
  b.Add("b.txt", "second").centralExtra = test::ExtraBlock(0x7778, std::string(5, 'y'));
  MemoryArchive a(b.Build());
  EXPECT_EQ(Extract(a, u"a.txt"), "local extra differs");
  EXPECT_EQ(Extract(a, u"b.txt"), "second");
}

TEST(EntryDecoder, SaturatedCentralSizesComeFromZip64Block) {
  std::string content = test::MixedText(70000);
  test::ZipBuilder b;
  test::ZipEntry& e = b.AddDeflated("z.txt", content);
  std::string sizes;
  // The block holds the real sizes as 8-byte values, uncompressed first. e.compSize is read here
  // before it is saturated below.
  test::PutLE(sizes, content.size(), 8);
  test::PutLE(sizes, e.compSize, 8);
  e.centralExtra = test::ExtraBlock(0x0001, sizes);
  // Both central sizes become 0xFFFFFFFF, so the real sizes can come only from the 0x0001 block.
  e.compSize = e.uncompSize = 0xFFFFFFFF;
  e.extractVersion = 45;
  MemoryArchive a(b.Build());
  EXPECT_TRUE(Extract(a, u"z.txt") == content);
}

TEST(EntryDecoder, StoredLengthReachingIntoTheCentralDirectoryIsCutThere) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  // The last entry claims 40 stored bytes more than it has, which would run into the central
  // directory. Extraction must still give its 14 bytes.
  b.Add("last.txt", "the last entry").compSize += 40;
  MemoryArchive a(b.Build());
  EXPECT_EQ(Extract(a, u"last.txt"), "the last entry");
}

TEST(EntryDecoder, Deflate64IsRefusedWithoutComponentPrefixEvenForCorruptedExtraction) {
  for (bool corrupted : {false, true}) {
    test::ZipBuilder b;
    b.Add("d64.bin", "whatever").method = 9;
    MemoryArchive a(b.Build());
    // The component gets a name, yet the message must begin with the method text itself. This
    // holds whether or not corrupted extraction is on.
    a.zip.SetName(u"Archiver");
    a.zip.SetExtractCorruptedFiles(corrupted);
    try {
      Extract(a, u"d64.bin");
      ADD_FAILURE() << "no exception";
    } catch (const EZipException& e) {
      EXPECT_EQ(e.NativeError, 55);
      EXPECT_TRUE(StartsWith(e.Message(), u"Deflate64 compression method is not supported")) << e.what();
    }
  }
}

TEST(EntryDecoder, UnsupportedMethodFailsWithoutReadingTheData) {
  test::ZipBuilder b;
  b.Add("bz.bin", "bzip2 data").method = 12;
  MemoryArchive a(b.Build());
  ProgressLog log;
  log.Attach(a.zip);
  EXPECT_EQ(NativeErrorOf([&] { Extract(a, u"bz.bin"); }), 8);
  // 30 is the fixed local header size and 6 the length of the name bz.bin, so no data byte was
  // read before the NativeError 8.
  EXPECT_EQ(a.zip.FCompressedStream->Position(), 30 + 6);  // right after the local header and name
  EXPECT_TRUE(log.file.empty());
}

TEST(EntryDecoder, LocalHeaderCutShortRaisesTheReadError) {
  test::ZipBuilder b;
  test::ZipEntry& e = b.Add("a.txt", "alpha");
  e.overrideOffset = true;
  // The first Build sets endRecordStart. The offset is then placed 10 bytes past it and the
  // archive is built again, which leaves too few bytes for a 30-byte local header.
  b.Build();
  e.offset = static_cast<uint32_t>(b.endRecordStart + 10);  // 12 bytes before the end
  MemoryArchive a(b.Build());
  EXPECT_THROW(Extract(a, u"a.txt"), EReadError);
}

TEST(EntryDecoder, ItemNumberOutOfRange) {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  MemoryArchive a(b.Build());
  TNullStream sink;
  // The archive has one entry, so both -1 and 1 are out of range and give NativeError 16.
  EXPECT_EQ(NativeErrorOf([&] { a.zip.DecodeItemToStream(-1, &sink, 0, 0); }), 16);
  EXPECT_EQ(NativeErrorOf([&] { a.zip.DecodeItemToStream(1, &sink, 0, 0); }), 16);
}

struct FlipCase {
  const char* label;
  bool deflated;
  size_t flipAt;  // offset into the stored data
};

class DamagedData : public testing::TestWithParam<FlipCase> {};

TEST_P(DamagedData, FailsWithNative8AndIsKeptWhenCorruptedFilesAreWanted) {
  std::string content = test::MixedText(300000);
  test::ZipBuilder b;
  test::ZipEntry& e = GetParam().deflated ? b.AddDeflated("f.txt", content) : b.Add("f.txt", content);
  // One bit of the stored data is flipped. Without corrupted extraction this fails with
  // NativeError 8. With it, the damaged, non-empty output comes back without an exception.
  e.stored[GetParam().flipAt] ^= 0x01;
  MemoryArchive a(b.Build());
  EXPECT_EQ(NativeErrorOf([&] { Extract(a, u"f.txt"); }), 8);
  a.zip.SetExtractCorruptedFiles(true);
  std::string kept;
  EXPECT_EQ(NativeErrorOf([&] { kept = Extract(a, u"f.txt"); }), 0);
  EXPECT_FALSE(kept.empty());
  EXPECT_NE(kept, content);
}

INSTANTIATE_TEST_SUITE_P(Flips, DamagedData,
                         testing::Values(FlipCase{"Stored", false, 150000}, FlipCase{"DeflatedLateByte", true, 30000},
                                         FlipCase{"StoredFirstByte", false, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// Output beyond the declared size fails the entry at once: a small entry cannot fill the disk.
TEST(EntryDecoder, EntryInflatingFarBeyondItsDeclaredSizeStopsEarly) {
  // The sink discards the data and sums the counts passed to Write.
  struct CountingSink : TNullStream {
    int64_t written = 0;
    int64_t Write(const void*, int64_t count) override { return written += count, count; }
  };
  // 64 MiB of zeros compresses to little, while the entry declares only 1000 uncompressed bytes.
  std::string bomb(64 * kChunk, '\0');
  test::ZipBuilder b;
  b.AddDeflated("small.txt", bomb).uncompSize = 1000;
  MemoryArchive a(b.Build());
  CountingSink sink;
  EXPECT_EQ(NativeErrorOf([&] { a.zip.DecodeItemToStream(0, &sink, 0, 0); }), 8);
  EXPECT_LE(sink.written, 1000);

  a.zip.SetExtractCorruptedFiles(true);  // damaged entries are wanted whole
  CountingSink all;
  // With the size guard off, all 64 MiB reach the sink.
  a.zip.DecodeItemToStream(0, &all, 0, 0);
  EXPECT_EQ(all.written, 64 * kChunk);
}

class CancelFromFileProgress : public testing::TestWithParam<bool> {};

TEST_P(CancelFromFileProgress, StopsTheReadsWithoutAnError) {
  std::string content = Noise(4 * kChunk);
  test::ZipBuilder b;
  GetParam() ? b.AddDeflated("big.bin", content) : b.Add("big.bin", content);
  MemoryArchive a(b.Build());
  int events = 0;
  a.zip.OnFileProgress = [&](TComponent*, const String&, double, TZipProcessOperation, TZipProgressPhase phase,
                             bool& cancel) {
    // Only the first ppProcess event cancels. events staying at 1 shows that no further event
    // follows.
    if (phase == ppProcess && ++events == 1) cancel = true;
  };
  TMemoryStream out;
  DecodeFirstEntry(a, out);
  EXPECT_TRUE(a.zip.FProgressCancel);
  EXPECT_EQ(events, 1);
  // 30 + 7 is the local header plus the name big.bin, so reading stopped within the first chunk of
  // data.
  EXPECT_LE(a.zip.FCompressedStream->Position(), 30 + 7 + kChunk);  // the first chunk only
  EXPECT_LT(out.Size(), static_cast<int64_t>(content.size()));
}

INSTANTIATE_TEST_SUITE_P(Methods, CancelFromFileProgress, testing::Bool(),
                         [](const auto& info) { return info.param ? "Deflated" : "Stored"; });

// A stream whose medium fills up after `room` bytes until a handler frees space.
struct FullMedium : TMemoryStream {
  int64_t room;
  explicit FullMedium(int64_t r) : room(r) {}
  int64_t Write(const void* buffer, int64_t count) override {
    // Writes at most room minus the current position, never a negative count. A write crossing
    // room is short, and any later write stores 0 bytes.
    int64_t n = std::min(count, room - Position());
    return TMemoryStream::Write(buffer, std::max<int64_t>(n, 0));
  }
};

TEST(WriteDecoded, ShortWriteAsksAndRetriesAtTheSamePosition) {
  std::string content = test::MixedText(300000);
  test::ZipBuilder b;
  b.AddDeflated("f.txt", content);
  MemoryArchive a(b.Build());
  // Only 100000 of the 300000 bytes fit. The first short write calls OnDiskFull, which raises room
  // to 1 GiB, and the retry continues at the same position, so the output equals the content.
  FullMedium out(100000);
  std::vector<int> volumes;
  a.zip.OnDiskFull = [&](TComponent*, int volume, const String& fileName, bool& cancel) {
    volumes.push_back(volume);
    EXPECT_EQ(fileName, a.zip.FFileName);
    out.room = 1 << 30;  // space freed
    cancel = false;
  };
  a.zip.ExtractToStream(u"f.txt", &out);
  // The handler runs exactly once, with volume 0.
  EXPECT_EQ(volumes, std::vector<int>{0});
  EXPECT_TRUE(test::StreamText(out) == content);
}

TEST(WriteDecoded, RefusedWriteCancelsTheEntryWithoutAnError) {
  test::ZipBuilder b;
  b.Add("f.txt", test::MixedText(300000));
  MemoryArchive a(b.Build());
  FullMedium out(1000);
  a.zip.OnDiskFull = [](TComponent*, int, const String&, bool& cancel) { cancel = true; };
  // The handler's cancel stops the decoding and sets FProgressCancel without raising an exception.
  DecodeFirstEntry(a, out);
  EXPECT_TRUE(a.zip.FProgressCancel);
}

TEST(WriteDecoded, ShortWriteWithoutHandlerRaisesDiskFull) {
  test::ZipBuilder b;
  b.Add("f.txt", test::MixedText(300000));
  MemoryArchive a(b.Build());
  FullMedium out(1000);
  // With no OnDiskFull handler, the short write raises NativeError 65.
  EXPECT_EQ(NativeErrorOf([&] { a.zip.ExtractToStream(u"f.txt", &out); }), 65);
}

}  // namespace
