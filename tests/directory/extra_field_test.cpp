/*
 * Checks the reader and writer of the Unicode name extra block and the data-block helpers. Load
 * accepts a block only when its additional signature matches, and takes no more UTF-16LE units
 * than both the stated length and the bytes present allow. SaveToStream writes the same layout
 * that Load reads. DuplicateBlock gives a block its own copy of the data, while plain copies of a
 * block share one buffer.
 */
#include "directory/extra_field.h"

#include <gtest/gtest.h>

#include "directory/test_bytes.h"

namespace {

// Block data of the Unicode name block: additional signature, stated length, UTF-16LE units.
Bytes UnicodeBlock(uint32_t signature, int32_t statedLength, const std::u16string& name) {
  // Four bytes of signature, then four of length; a negative length such as -5 goes out as the
  // four bytes of its 32-bit two's-complement pattern.
  Bytes data = Le({{signature, 4}, {static_cast<uint32_t>(statedLength), 4}});
  for (char16_t c : name) data = Cat(data, Le({{c, 2}}));
  return data;
}

bool LoadBytes(TUnicodeExtendedInfo& info, const Bytes& data) {
  return info.Load(data.data(), static_cast<int32_t>(data.size()));
}

TEST(UnicodeExtendedInfo, ReadsTheName) {
  TUnicodeExtendedInfo info;
  EXPECT_TRUE(LoadBytes(info, UnicodeBlock(0x5843554E, 11, u"папка/Ω.txt")));
  EXPECT_EQ(info.FName, u"папка/Ω.txt");
  EXPECT_EQ(info.FAdditionalSignature, 0x5843554E);
}

TEST(UnicodeExtendedInfo, WrongOrMissingSignatureLeavesTheNameAlone) {
  const Bytes cases[] = {UnicodeBlock(0, 3, u"new"), UnicodeBlock(0x5843554F, 3, u"new"), Bytes{0x4E, 0x55, 0x43},
                         Bytes{}};
  for (const Bytes& data : cases) {
    TUnicodeExtendedInfo info;
    info.FName = u"old";
    // Streaming the size tells which of the four cases failed.
    EXPECT_FALSE(LoadBytes(info, data)) << data.size();
    // A rejected block must leave the previously held name untouched.
    EXPECT_EQ(info.FName, u"old");
  }
}

TEST(UnicodeExtendedInfo, StatedLengthBeyondTheBlockTakesOnlyTheUnitsPresent) {
  struct Case {
    Bytes data;
    std::u16string name;
  } cases[] = {
      {UnicodeBlock(0x5843554E, 1000, u"abc"), u"abc"},
      {Cat(UnicodeBlock(0x5843554E, 0x7FFFFFFF, u"ab"), Bytes{0x63}), u"ab"},  // odd trailing byte
      {UnicodeBlock(0x5843554E, 2, u"abc"), u"ab"},                              // shorter length wins
      {UnicodeBlock(0x5843554E, -5, u"abc"), u""},
      {Bytes{0x4E, 0x55, 0x43, 0x58, 0x03}, u""},  // length cut short
  };
  for (const auto& c : cases) {
    TUnicodeExtendedInfo info;
    // A stated length that the data cannot back still loads successfully; only the name is
    // trimmed, and an odd trailing byte makes no unit.
    EXPECT_TRUE(LoadBytes(info, c.data));
    EXPECT_EQ(info.FName, c.name);
  }
}

TEST(UnicodeExtendedInfo, SaveWritesWhatLoadReads) {
  TUnicodeExtendedInfo info;
  info.FName = u"Док.txt";
  TMemoryStream stream;
  info.SaveToStream(stream);
  // Seven characters give seven UTF-16 units, so the stated length is a count of units, not bytes.
  EXPECT_EQ(stream.Bytes(), UnicodeBlock(0x5843554E, 7, u"Док.txt"));
}

TEST(ZipExtraFieldDataBlock, DuplicateOwnsItsDataAndCopiesShareIt) {
  TZipExtraFieldDataBlock block{0x5455, 3, std::make_shared<std::vector<uint8_t>>(Bytes{1, 2, 3})};
  TZipExtraFieldDataBlock shared = block;
  TZipExtraFieldDataBlock own = DuplicateBlock(block);
  (*block.pData)[0] = 9;
  EXPECT_EQ(shared.Data()[0], 9);
  EXPECT_EQ(own.Data()[0], 1);
  EXPECT_EQ(own.headerID, 0x5455);
  EXPECT_EQ(own.dataSize, 3);
  // A block without a buffer duplicates to one without a buffer, whatever its dataSize says.
  EXPECT_EQ(DuplicateBlock(TZipExtraFieldDataBlock{1, 8, nullptr}).pData, nullptr);
}

TEST(ZipExtraFieldDataBlock, DataNeverPassesWhatIsHeld) {
  TZipExtraFieldDataBlock block{1, 16, std::make_shared<std::vector<uint8_t>>(Bytes{1, 2})};
  EXPECT_EQ(block.Data().size(), 2u);
  EXPECT_EQ(DuplicateBlock(block).pData->size(), 2u);
  // Data is bounded by both dataSize and the held vector: 16 stated with 2 held gives 2, and 1
  // stated gives 1.
  block.dataSize = 1;
  EXPECT_EQ(block.Data().size(), 1u);
}

}  // namespace
