/*
 * Checks that the zip record structs are read field by field from little-endian byte images built
 * with Le. The byte-image tests cover the local header, the central header, both end records, the
 * ZIP64 locator and the data descriptor. The signature constants must lay out as the well-known PK
 * byte pairs. Reading from a stream must consume only the fixed part of a record, and input that
 * is too short must raise the stream read error.
 */
#include "directory/zip_records.h"

#include <gtest/gtest.h>

#include "directory/test_bytes.h"
#include "platform/exception.h"

namespace {

TEST(ZipRecords, SignaturesAreThePkBytes) {
  // As the expectations show, Le writes each value in the given number of bytes, lowest byte
  // first.
  auto bytesOf = [](uint32_t signature) { return Le({{signature, 4}}); };
  EXPECT_EQ(bytesOf(TZipLocalHeader::kSignature), (Bytes{0x50, 0x4B, 0x03, 0x04}));
  EXPECT_EQ(bytesOf(TZipCentralDir::kSignature), (Bytes{0x50, 0x4B, 0x01, 0x02}));
  EXPECT_EQ(bytesOf(TZipCentralDirEnd::kSignature), (Bytes{0x50, 0x4B, 0x05, 0x06}));
  EXPECT_EQ(bytesOf(TZip64CentralDirEnd::kSignature), (Bytes{0x50, 0x4B, 0x06, 0x06}));
  EXPECT_EQ(bytesOf(TZip64CentralDirEndLocator::kSignature), (Bytes{0x50, 0x4B, 0x06, 0x07}));
  EXPECT_EQ(bytesOf(TZipDataDescriptor::kSignature), (Bytes{0x50, 0x4B, 0x07, 0x08}));
}

// A 30-byte local header: signature, version 20, flags, method 8, time, date, CRC, both sizes,
// then name length 7 and extra length 9.
const Bytes kLocalHeader = Le({{0x04034B50, 4}, {20, 2}, {0x0809, 2}, {8, 2}, {0x7A3C, 2}, {0x5A21, 2},
                               {0xCBF43926, 4}, {0x11223344, 4}, {0x55667788, 4}, {7, 2}, {9, 2}});

TEST(ZipRecords, LocalHeaderFromBytes) {
  auto h = ReadRecord<TZipLocalHeader>(kLocalHeader);
  EXPECT_EQ(h.signature, TZipLocalHeader::kSignature);
  EXPECT_EQ(h.extractVersion, 20);
  // 0x0809 sets bits 0, 3 and 11, which must equal the three named flags combined.
  EXPECT_EQ(h.genPurposeFlag, kFlagUtf8Name | kFlagDataDescriptor | kFlagEncrypted);
  EXPECT_EQ(h.compMethod, 8);
  EXPECT_EQ(h.lastModTime, 0x7A3C);
  EXPECT_EQ(h.lastModDate, 0x5A21);
  EXPECT_EQ(h.crc32, 0xCBF43926u);
  EXPECT_EQ(h.compSize, 0x11223344u);
  EXPECT_EQ(h.unCompSize, 0x55667788u);
  EXPECT_EQ(h.nameLength, 7);
  EXPECT_EQ(h.extraLength, 9);
}

TEST(ZipRecords, CentralHeaderFromBytes) {
  // Each field holds a different value so that a shifted or mis-sized field would show up in the
  // checks below. The 0xFFFF and 0xFFFFFFFF fields are compared against the saturation constants.
  Bytes bytes = Le({{0x02014B50, 4}, {0x031E, 2}, {0x4114, 2}, {0x0001, 2}, {99, 2}, {0x1111, 2}, {0x2222, 2},
                    {0xDEADBEEF, 4}, {0xFFFFFFFF, 4}, {0xFFFFFFFE, 4}, {12, 2}, {34, 2}, {56, 2},
                    {0xFFFF, 2}, {1, 2}, {0x81A40020, 4}, {0x80000001, 4}});
  auto h = ReadRecord<TZipCentralDir>(bytes);
  EXPECT_EQ(h.signature, TZipCentralDir::kSignature);
  EXPECT_EQ(h.versionMadeBy, 0x031E);
  EXPECT_EQ(h.extractVersion, kOwnCryptoExtractVersion);
  EXPECT_EQ(h.genPurposeFlag, kFlagEncrypted);
  EXPECT_EQ(h.compMethod, kAesCompressionMethod);
  EXPECT_EQ(h.lastModTime, 0x1111);
  EXPECT_EQ(h.lastModDate, 0x2222);
  EXPECT_EQ(h.crc32, 0xDEADBEEFu);
  EXPECT_EQ(h.compSize, kZip64Saturated32);
  EXPECT_EQ(h.unCompSize, 0xFFFFFFFEu);
  EXPECT_EQ(h.nameLength, 12);
  EXPECT_EQ(h.extraLength, 34);
  EXPECT_EQ(h.commentLength, 56);
  EXPECT_EQ(h.diskNumberStart, kZip64Saturated16);
  EXPECT_EQ(h.internalAttr, 1);
  EXPECT_EQ(h.externalAttr, 0x81A40020u);
  EXPECT_EQ(h.relOffsetLH, 0x80000001u);
}

TEST(ZipRecords, EndRecordsFromBytes) {
  auto end = ReadRecord<TZipCentralDirEnd>(
      Le({{0x06054B50, 4}, {3, 2}, {1, 2}, {10, 2}, {0xFFFF, 2}, {0x1234, 4}, {0xFFFFFFFF, 4}, {5, 2}}));
  EXPECT_EQ(end.diskNumber, 3);
  EXPECT_EQ(end.startDiskNumber, 1);
  EXPECT_EQ(end.entriesOnDisk, 10);
  EXPECT_EQ(end.entriesCentralDir, 0xFFFF);
  EXPECT_EQ(end.centralDirSize, 0x1234u);
  EXPECT_EQ(end.offsetStartDir, 0xFFFFFFFFu);
  EXPECT_EQ(end.commentLength, 5);

  // The ZIP64 end record mixes 2-, 4- and 8-byte fields. offsetStartDir is read as signed, so
  // 0x8000000000000001 comes back as INT64_MIN + 1.
  auto end64 = ReadRecord<TZip64CentralDirEnd>(
      Le({{0x06064B50, 4}, {44, 8}, {0x032D, 2}, {45, 2}, {2, 4}, {1, 4}, {70000, 8}, {0x100000000, 8},
          {0x123456789A, 8}, {0x8000000000000001, 8}}));
  EXPECT_EQ(end64.signature, TZip64CentralDirEnd::kSignature);
  EXPECT_EQ(end64.centralDirEndSize, 44);
  EXPECT_EQ(end64.versionMadeBy, 0x032D);
  EXPECT_EQ(end64.versionNeededToExtract, 45);
  EXPECT_EQ(end64.diskNumber, 2u);
  EXPECT_EQ(end64.startDiskNumber, 1u);
  EXPECT_EQ(end64.entriesOnDisk, 70000);
  EXPECT_EQ(end64.entriesCentralDir, 0x100000000);
  EXPECT_EQ(end64.centralDirSize, 0x123456789A);
  EXPECT_EQ(end64.offsetStartDir, INT64_MIN + 1);  // signed on disk

  auto locator = ReadRecord<TZip64CentralDirEndLocator>(
      Le({{0x07064B50, 4}, {4, 4}, {0x0000000500000000, 8}, {5, 4}}));
  EXPECT_EQ(locator.startDiskNumber, 4u);
  EXPECT_EQ(locator.offsetStartDirEnd, 0x0000000500000000);
  EXPECT_EQ(locator.totalNumberOfDisks, 5u);

  auto descriptor = ReadRecord<TZipDataDescriptor>(Le({{0x08074B50, 4}, {0xCAFEBABE, 4}, {100, 4}, {200, 4}}));
  EXPECT_EQ(descriptor.signature, TZipDataDescriptor::kSignature);
  EXPECT_EQ(descriptor.crc32, 0xCAFEBABEu);
  EXPECT_EQ(descriptor.compSize, 100u);
  EXPECT_EQ(descriptor.unCompSize, 200u);
}

// Five name bytes follow the header in the stream. The position must stop at kSize so that the
// caller can read the name next.
TEST(ZipRecords, StreamReadConsumesExactlyTheFixedPart) {
  TMemoryStream stream;
  Bytes withName = Cat(kLocalHeader, {'a', '.', 't', 'x', 't'});
  stream.WriteBuffer(withName.data(), static_cast<int64_t>(withName.size()));
  stream.SetPosition(0);
  EXPECT_EQ(ReadRecord<TZipLocalHeader>(stream).crc32, 0xCBF43926u);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(TZipLocalHeader::kSize));
}

// One byte short of the 30-byte header must raise EReadError, both from a byte buffer and from a
// stream.
TEST(ZipRecords, TruncatedRecordRaisesTheStreamReadError) {
  Bytes shortHeader(kLocalHeader.begin(), kLocalHeader.end() - 1);
  EXPECT_THROW(ReadRecord<TZipLocalHeader>(shortHeader), EReadError);

  TMemoryStream stream;
  stream.WriteBuffer(shortHeader.data(), static_cast<int64_t>(shortHeader.size()));
  stream.SetPosition(0);
  try {
    ReadRecord<TZipLocalHeader>(stream);
    FAIL() << "a 29-byte local header was accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Stream read error");
  }
}

}  // namespace
