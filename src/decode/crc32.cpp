#include "decode/crc32.h"

#if ZIP_USE_ISAL

#include <isa-l/crc.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// ISA-L's AVX-512 folding returns with the upper halves of the vector registers still in use (no
// vzeroupper). Until they are cleared, every legacy-encoded SSE instruction after it pays for
// them; the SHA-1 instructions have no other encoding, and the key derivation of an AES entry
// that followed a CRC ran about 2.5 times slower. Clearing takes a cycle.
#if defined(__x86_64__)
__attribute__((target("avx"))) void ClearUpperVectorHalves() { _mm256_zeroupper(); }

void LeaveVectorRegistersClean() {
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) ClearUpperVectorHalves();
}
#else
void LeaveVectorRegistersClean() {}
#endif

}  // namespace

// ISA-L's folding runs about five times faster than ours here; it inverts on both sides, undone
// here.
uint32_t UpdateCRC32(uint32_t Crc, const void* Buffer, int64_t Count) {
  if (Count <= 0) return Crc;
  const uint32_t crc = ~crc32_gzip_refl(~Crc, static_cast<const uint8_t*>(Buffer), static_cast<uint64_t>(Count));
  LeaveVectorRegistersClean();
  return crc;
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
