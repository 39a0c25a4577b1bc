#include "decode/crc32_folding.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

bool CRC32FoldingAvailable() {
  static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return available;
}

namespace {

// x^(4*128+64) mod P, x^(4*128) mod P: fold four lanes 512 bits ahead (bit-reflected).
alignas(16) const uint64_t kFold512[2] = {0x0154442bd4, 0x01c6e41596};
// x^(128+64) mod P, x^128 mod P: fold one lane 128 bits ahead.
alignas(16) const uint64_t kFold128[2] = {0x01751997d0, 0x00ccaa009e};
// x^64 mod P: 96 bits down to 64.
alignas(16) const uint64_t kFold64[2] = {0x0163cd6124, 0};
// P' (the polynomial with its x^32 term) and mu = x^64 / P for the Barrett reduction.
alignas(16) const uint64_t kBarrett[2] = {0x01db710641, 0x01f7011641};

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i lane, __m128i constants, __m128i next) {
  __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

__attribute__((target("pclmul,sse4.1"))) uint32_t FoldCRC32(uint32_t Crc, const uint8_t* Data, size_t Count) {
  __m128i x1 = _mm_xor_si128(Load(Data), _mm_cvtsi32_si128(static_cast<int>(Crc)));
  __m128i x2 = Load(Data + 16), x3 = Load(Data + 32), x4 = Load(Data + 48);
  Data += 64;
  Count -= 64;
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kFold512));
  for (; Count >= 64; Data += 64, Count -= 64) {
    x1 = Fold(x1, k, Load(Data));
    x2 = Fold(x2, k, Load(Data + 16));
    x3 = Fold(x3, k, Load(Data + 32));
    x4 = Fold(x4, k, Load(Data + 48));
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(kFold128));
  x1 = Fold(Fold(Fold(x1, k, x2), k, x3), k, x4);
  for (; Count >= 16; Data += 16, Count -= 16) x1 = Fold(x1, k, Load(Data));

  // 128 bits to 64.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x2 = _mm_clmulepi64_si128(x1, k, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kFold64));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), x2);

  // Barrett reduction to 32 bits.
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(kBarrett));
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10);
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), k, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

#else

bool CRC32FoldingAvailable() { return false; }
uint32_t FoldCRC32(uint32_t Crc, const uint8_t*, size_t) { return Crc; }

#endif
