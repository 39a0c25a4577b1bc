// Extra-field blocks of a central header (APPNOTE 4.5): the in-memory block, the ZIP64 values
// and the Unicode file-name block.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/stream.h"
#include "platform/text.h"

// Header IDs the reader interprets.
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint16_t kAesExtraId = 0x9901;
constexpr uint16_t kUnicodeNameExtraId = 0x554E;

// One block: its header ID, its data size and its data. Copies of a block share the data; the
// directory array makes a fresh copy of the data whenever it stores an item.
struct TZipExtraFieldDataBlock {
  uint16_t headerID = 0;
  uint16_t dataSize = 0;
  std::shared_ptr<std::vector<uint8_t>> pData;  // may be null

  // The data bytes: never more than dataSize, nor than the data actually held.
  std::span<const uint8_t> Data() const;
};

// A copy of block whose data is its own, not shared with block.
TZipExtraFieldDataBlock DuplicateBlock(const TZipExtraFieldDataBlock& block);

// Values of the ZIP64 block; a value whose central field was not saturated stays 0.
struct TZip64ExtendedInfo {
  int64_t uncompSize = 0;
  int64_t compSize = 0;
  int64_t relOffsetLH = 0;
  uint32_t diskNumberStart = 0;
};

// The engine's Unicode file-name block (ID 0x554E): an additional signature, a count of UTF-16
// code units and the UTF-16LE name.
class TUnicodeExtendedInfo {
 public:
  static constexpr int32_t kSignature = 0x5843554E;

  // Reads the block data from Data; see LoadFromStream.
  bool Load(const uint8_t* Data, int32_t Size);
  // Reads from position 0. False, with FName untouched, when the signature differs; otherwise
  // FName gets the stated number of code units, or as many as the stream still holds.
  bool LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;

  String FName;
  int32_t FAdditionalSignature = 0;
};
