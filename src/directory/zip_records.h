// The fixed parts of the ZIP records the reading side knows (PKWARE APPNOTE 4.3). Each record is
// a plain struct that knows its signature and its size on disk and reads itself field by field
// through TLeReader; variable parts (names, extra fields, comments) follow on disk and are read
// by the caller.
//
//   TZipCentralDir cd = ReadRecord<TZipCentralDir>(stream);   // raises EReadError when short
//   if (cd.signature != TZipCentralDir::kSignature) ...
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "directory/le_reader.h"
#include "platform/stream.h"

// General purpose flag bits the reader consults (APPNOTE 4.4.4).
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagUtf8Name = 0x0800;

// A saturated field: the real value lies in the ZIP64 structures (APPNOTE 4.4.8, 4.5.3).
constexpr uint32_t kZip64Saturated32 = 0xFFFFFFFF;
constexpr uint16_t kZip64Saturated16 = 0xFFFF;

// Compression method stored for WinZip AES entries; the real method is in the AES block.
constexpr uint16_t kAesCompressionMethod = 99;

// From this version needed to extract on, the directory does not tell the encryption
// algorithm: loading and decoding leave the entry's crypto set-up alone.
constexpr uint16_t kOwnCryptoExtractVersion = 0x4114;

struct TZipLocalHeader {
  static constexpr uint32_t kSignature = 0x04034B50;
  static constexpr size_t kSize = 30;

  uint32_t signature = 0;
  uint16_t extractVersion = 0;
  uint16_t genPurposeFlag = 0;
  uint16_t compMethod = 0;
  uint16_t lastModTime = 0;
  uint16_t lastModDate = 0;
  uint32_t crc32 = 0;
  uint32_t compSize = 0;
  uint32_t unCompSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;

  static TZipLocalHeader Read(TLeReader& r);
};

struct TZipCentralDir {
  static constexpr uint32_t kSignature = 0x02014B50;
  static constexpr size_t kSize = 46;

  uint32_t signature = 0;
  uint16_t versionMadeBy = 0;
  uint16_t extractVersion = 0;
  uint16_t genPurposeFlag = 0;
  uint16_t compMethod = 0;
  uint16_t lastModTime = 0;
  uint16_t lastModDate = 0;
  uint32_t crc32 = 0;
  uint32_t compSize = 0;
  uint32_t unCompSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;
  uint16_t commentLength = 0;
  uint16_t diskNumberStart = 0;
  uint16_t internalAttr = 0;
  uint32_t externalAttr = 0;
  uint32_t relOffsetLH = 0;

  static TZipCentralDir Read(TLeReader& r);
};

struct TZipCentralDirEnd {
  static constexpr uint32_t kSignature = 0x06054B50;
  static constexpr size_t kSize = 22;

  uint32_t signature = 0;
  uint16_t diskNumber = 0;
  uint16_t startDiskNumber = 0;
  uint16_t entriesOnDisk = 0;
  uint16_t entriesCentralDir = 0;
  uint32_t centralDirSize = 0;
  uint32_t offsetStartDir = 0;
  uint16_t commentLength = 0;

  static TZipCentralDirEnd Read(TLeReader& r);
};

// Extensible data after the fixed part is not read.
struct TZip64CentralDirEnd {
  static constexpr uint32_t kSignature = 0x06064B50;
  static constexpr size_t kSize = 56;

  uint32_t signature = 0;
  int64_t centralDirEndSize = 0;
  uint16_t versionMadeBy = 0;
  uint16_t versionNeededToExtract = 0;
  uint32_t diskNumber = 0;
  uint32_t startDiskNumber = 0;
  int64_t entriesOnDisk = 0;
  int64_t entriesCentralDir = 0;
  int64_t centralDirSize = 0;
  int64_t offsetStartDir = 0;

  static TZip64CentralDirEnd Read(TLeReader& r);
};

// Lies immediately before the end of central directory record.
struct TZip64CentralDirEndLocator {
  static constexpr uint32_t kSignature = 0x07064B50;
  static constexpr size_t kSize = 20;

  uint32_t signature = 0;
  uint32_t startDiskNumber = 0;
  int64_t offsetStartDirEnd = 0;
  uint32_t totalNumberOfDisks = 0;

  static TZip64CentralDirEndLocator Read(TLeReader& r);
};

// The 32-bit form only (APPNOTE 4.3.9); the directory rebuild finds it by its signature.
struct TZipDataDescriptor {
  static constexpr uint32_t kSignature = 0x08074B50;
  static constexpr size_t kSize = 16;

  uint32_t signature = 0;
  uint32_t crc32 = 0;
  uint32_t compSize = 0;
  uint32_t unCompSize = 0;

  static TZipDataDescriptor Read(TLeReader& r);
};

// The record at the start of bytes; raises EReadError when fewer than Record::kSize are given.
template <class Record>
Record ReadRecord(std::span<const uint8_t> bytes) {
  TLeReader r(bytes);
  return Record::Read(r);
}

// The record at the stream's position, which moves past it; raises EReadError on a short read.
template <class Record>
Record ReadRecord(TStream& stream) {
  uint8_t bytes[Record::kSize];
  stream.ReadBuffer(bytes, Record::kSize);
  return ReadRecord<Record>(std::span<const uint8_t>(bytes));
}
