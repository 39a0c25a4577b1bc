// ExtractToBuffer, ExtractToString and the name lookup of the single-entry operations.
#include <gtest/gtest.h>

#include "archiver/zip_exception.h"
#include "decode/decode_fixtures.h"
#include "platform/codepage.h"
#include "support/zip_builder.h"

namespace {

using test::MemoryArchive;

constexpr int kChunk = 1 << 20;
// The content is 2621440 bytes (2.5 MiB) of seeded text, so its data spans three 1 MiB chunks.
const std::string kContent = test::MixedText(5 * kChunk / 2, 3);

// crcDelta is added to the stored CRC of docs/big.txt, so any nonzero value makes its check fail.
// top.txt follows as a second entry.
std::string Build(bool deflated, uint32_t crcDelta = 0) {
  test::ZipBuilder b;
  (deflated ? b.AddDeflated("docs/big.txt", kContent) : b.Add("docs/big.txt", kContent)).crc += crcDelta;
  b.Add("top.txt", "top");
  return b.Build();
}

// Reads count bytes of the uncompressed docs/big.txt, beginning at offset start, into a
// zero-filled string.
std::string Range(MemoryArchive& a, int count, int64_t start) {
  std::string out(count, '\0');
  a.zip.ExtractToBuffer(u"docs/big.txt", out.data(), count, start);
  return out;
}

struct RangeCase {
  const char* label;
  int64_t start;
  int count;
};

class ExtractToBufferRange : public testing::TestWithParam<std::tuple<bool, RangeCase>> {};

TEST_P(ExtractToBufferRange, PlacesTheRequestedBytes) {
  auto [deflated, range] = GetParam();
  MemoryArchive a(Build(deflated));
  // StraddlingChunks takes 3 bytes before the 1 MiB mark and 7 after it. AcrossThreeChunks runs
  // from 0.5 to 2.5 MiB. LastBytes ends exactly at the entry's end.
  EXPECT_TRUE(Range(a, range.count, range.start) == kContent.substr(range.start, range.count));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ExtractToBufferRange,
    testing::Combine(testing::Bool(),
                     testing::Values(RangeCase{"FirstBytes", 0, 5}, RangeCase{"Inside", 1, 1000},
                                     RangeCase{"StraddlingChunks", kChunk - 3, 10},
                                     RangeCase{"AcrossThreeChunks", kChunk / 2, 2 * kChunk},
                                     RangeCase{"LastBytes", 5 * kChunk / 2 - 10, 10})),
    [](const auto& info) {
      // Names join the method and the label, for example DeflatedStraddlingChunks.
      return std::string(std::get<0>(info.param) ? "Deflated" : "Stored") + std::get<1>(info.param).label;
    });

// A range read stops once the range is in, so the entry's check never runs.
TEST(ExtractToBuffer, FirstBytesReadOnlyTheFirstChunkWithoutCrcCheck) {
  MemoryArchive a(Build(true, 1));
  EXPECT_EQ(Range(a, 5, 0), kContent.substr(0, 5));
  // 30 + 12 is the local header plus the name docs/big.txt. The CRC is off by one, yet the five
  // bytes arrive without an error.
  EXPECT_LE(a.zip.FCompressedStream->Position(), 30 + 12 + kChunk);
}

TEST(ExtractToBuffer, RangePastTheEndRaisesTheReadError) {
  for (bool deflated : {false, true}) {
    MemoryArchive a(Build(deflated));
    // The ranges end 5 bytes past the end, start 100 bytes beyond the size, or ask for one byte
    // more than the whole entry.
    EXPECT_THROW(Range(a, 10, kContent.size() - 5), EReadError);
    EXPECT_THROW(Range(a, 10, kContent.size() + 100), EReadError);
    EXPECT_THROW(Range(a, static_cast<int>(kContent.size()) + 1, 0), EReadError);
  }
}

TEST(ExtractToBuffer, CountZeroDecodesAndChecksTheWholeEntry) {
  MemoryArchive good(Build(true));
  // A count of 0 with a null buffer decodes the whole entry and checks it. The good archive
  // passes, and the one with the CRC off by one raises NativeError 8.
  EXPECT_NO_THROW(good.zip.ExtractToBuffer(u"docs/big.txt", nullptr, 0, 0));
  MemoryArchive bad(Build(true, 1));
  try {
    bad.zip.ExtractToBuffer(u"docs/big.txt", nullptr, 0, 0);
    ADD_FAILURE() << "no exception";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 8);
  }
}

TEST(ExtractToString, DecodesInTheAnsiCodePage) {
  const std::string bytes = "\xC0\xE9 caf\xE9";
  test::ZipBuilder b;
  b.Add("ansi.txt", bytes);
  MemoryArchive a(b.Build());
  String text;
  a.zip.ExtractToString(u"ansi.txt", text);
  // Each of these bytes becomes one character, so the text is as long as the byte string.
  EXPECT_EQ(text, CodePageToString(bytes, AnsiCodePage()));
  EXPECT_EQ(text.size(), bytes.size());
}

// An exact name is found anywhere; a mask matches only in its own folder (no recursion) and the
// caller's Recurse setting survives.
TEST(FindItemByName, ExactNamesAndMasksWithoutRecursion) {
  MemoryArchive a(Build(false));
  int itemNo = -1;
  // The lookup ignores case and finds the nested entry as item 0.
  EXPECT_TRUE(a.zip.FindItemByName(u"DOCS/BIG.TXT", itemNo));
  EXPECT_EQ(itemNo, 0);
  String text;
  // The mask *.txt matches only top.txt at the root, not docs/big.txt.
  a.zip.ExtractToString(u"*.txt", text);
  EXPECT_EQ(text, u"top");
  EXPECT_TRUE(a.zip.Options().Recurse);
}

TEST(SingleEntryOperations, MissingEntryAndClosedArchive) {
  MemoryArchive a(Build(false));
  String text;
  try {
    a.zip.ExtractToString(u"nothere.txt", text);
    ADD_FAILURE() << "no exception";
  } catch (const EZipException& e) {
    // A missing name gives NativeError 15, and its message contains that name.
    EXPECT_EQ(e.NativeError, 15);
    EXPECT_NE(e.Message().find(u"nothere.txt"), String::npos);
  }
  EXPECT_TRUE(a.zip.Options().Recurse);
  // Once the archive is closed, both operations raise NativeError 13.
  a.zip.CloseArchive();
  TMemoryStream out;
  for (auto op : {std::function<void()>([&] { a.zip.ExtractToStream(u"top.txt", &out); }),
                  std::function<void()>([&] { a.zip.ExtractToString(u"top.txt", text); })}) {
    try {
      op();
      ADD_FAILURE() << "no exception";
    } catch (const EZipException& e) {
      EXPECT_EQ(e.NativeError, 13);
    }
  }
}

}  // namespace
