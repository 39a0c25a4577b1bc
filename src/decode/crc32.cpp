#include "decode/crc32.h"

#if ZIP_USE_ISAL

#include <isa-l/crc.h>

// ISA-L's folding runs about five times faster than ours here; it inverts on both sides, undone
// here.
uint32_t UpdateCRC32(uint32_t Crc, const void* Buffer, int64_t Count) {
  if (Count <= 0) return Crc;
  return ~crc32_gzip_refl(~Crc, static_cast<const uint8_t*>(Buffer), static_cast<uint64_t>(Count));
}

#else

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "decode/crc32_folding.h"

namespace {

constexpr int64_t kFoldingMinimum = 64;

// zlib's crc32 is the same function with an inversion on both sides, undone here.
uint32_t TableCRC32(uint32_t Crc, const uint8_t* bytes, int64_t Count) {
  uLong crc = ~Crc;
  while (Count > 0) {
    auto piece = static_cast<uInt>(std::min<int64_t>(Count, UINT_MAX));
    crc = crc32(crc, bytes, piece);
    bytes += piece;
    Count -= piece;
  }
  return ~static_cast<uint32_t>(crc);
}

}  // namespace

// Carry-less folding where the processor has it (several times zlib's speed, which keeps the
// check off the critical path of inflating); zlib's tables for the tail and everywhere else.
uint32_t UpdateCRC32(uint32_t Crc, const void* Buffer, int64_t Count) {
  const auto* bytes = static_cast<const uint8_t*>(Buffer);
  if (Count >= kFoldingMinimum && CRC32FoldingAvailable()) {
    int64_t folded = Count & ~int64_t{15};
    Crc = FoldCRC32(Crc, bytes, static_cast<size_t>(folded));
    bytes += folded;
    Count -= folded;
  }
  return TableCRC32(Crc, bytes, Count);
}

#endif
