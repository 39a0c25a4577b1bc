// Counter mode with the 256-bit AES instructions: two blocks per register, sixteen in flight.
// What is left below sixteen blocks goes to the 128-bit code.
#include "decode/crypto/aes_block.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define VAES_TARGET __attribute__((target("vaes,avx2")))

namespace {

constexpr size_t kRegisters = 8;
constexpr size_t kBlocksPerPass = 2 * kRegisters;

VAES_TARGET inline __m256i BroadcastRoundKey(const uint32_t* keys, int round) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 4 * round)));
}

VAES_TARGET inline void EncryptRegisters(const AesSchedule& schedule, __m256i (&blocks)[kRegisters]) {
  const __m256i first = BroadcastRoundKey(schedule.encryption, 0);
#pragma GCC unroll 8
  for (__m256i& b : blocks) b = _mm256_xor_si256(b, first);
  for (int round = 1; round < schedule.rounds; ++round) {
    const __m256i key = BroadcastRoundKey(schedule.encryption, round);
#pragma GCC unroll 8
    for (__m256i& b : blocks) b = _mm256_aesenc_epi128(b, key);
  }
  const __m256i last = BroadcastRoundKey(schedule.encryption, schedule.rounds);
#pragma GCC unroll 8
  for (__m256i& b : blocks) b = _mm256_aesenclast_epi128(b, last);
}

}  // namespace

VAES_TARGET void AesCounterModeXorVaes(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in,
                                       uint8_t* out, size_t blocks) {
  // Each register holds counters n + 1 and n + 2 in its low 64-bit lanes; 64-bit adds wrap them
  // without touching bytes 8..15.
  const __m128i counter = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counterBlock));
  __m256i pair = _mm256_add_epi64(_mm256_broadcastsi128_si256(counter), _mm256_set_epi64x(0, 2, 0, 1));
  const __m256i two = _mm256_set_epi64x(0, 2, 0, 2);
  __m256i registers[kRegisters];
  const size_t passes = blocks / kBlocksPerPass;
  for (size_t pass = 0; pass < passes; ++pass, in += kBlocksPerPass * kAesBlockSize, out += kBlocksPerPass * kAesBlockSize) {
#pragma GCC unroll 8
    for (__m256i& r : registers) {
      r = pair;
      pair = _mm256_add_epi64(pair, two);
    }
    EncryptRegisters(schedule, registers);
#pragma GCC unroll 8
    for (size_t i = 0; i < kRegisters; ++i) {
      const __m256i data = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 32 * i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * i), _mm256_xor_si256(registers[i], data));
    }
  }
  // The last counter used is the one before the low half of the next pair.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(counterBlock),
                   _mm_sub_epi64(_mm256_castsi256_si128(pair), _mm_set_epi64x(0, 1)));
  _mm256_zeroupper();
  AesCounterModeXorNi(schedule, counterBlock, in, out, blocks % kBlocksPerPass);
}

#else

void AesCounterModeXorVaes(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                           size_t blocks) {
  AesCounterModeXorPortable(schedule, counterBlock, in, out, blocks);
}

#endif
