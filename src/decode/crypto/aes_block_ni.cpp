// AES with the x86 AES instructions. The round keys are used as stored: on little-endian hosts
// the schedule's words have the byte layout these instructions expect.
#include "decode/crypto/aes_block.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define AES_TARGET __attribute__((target("aes,sse4.1")))

namespace {

// Blocks in flight at once: enough to hide the latency of the round instructions.
constexpr size_t kLanes = 8;

AES_TARGET inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
AES_TARGET inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
AES_TARGET inline __m128i RoundKey(const uint32_t* keys, int round) { return Load(keys + 4 * round); }

AES_TARGET inline void EncryptLanes(const AesSchedule& schedule, __m128i (&blocks)[kLanes]) {
  // Unrolled lanes stay in registers; a loop over the array would keep them in memory.
  const __m128i first = RoundKey(schedule.encryption, 0);
#pragma GCC unroll 8
  for (__m128i& b : blocks) b = _mm_xor_si128(b, first);
  for (int round = 1; round < schedule.rounds; ++round) {
    const __m128i key = RoundKey(schedule.encryption, round);
#pragma GCC unroll 8
    for (__m128i& b : blocks) b = _mm_aesenc_si128(b, key);
  }
  const __m128i last = RoundKey(schedule.encryption, schedule.rounds);
#pragma GCC unroll 8
  for (__m128i& b : blocks) b = _mm_aesenclast_si128(b, last);
}

AES_TARGET __m128i EncryptOne(const AesSchedule& schedule, __m128i b) {
  b = _mm_xor_si128(b, RoundKey(schedule.encryption, 0));
  for (int round = 1; round < schedule.rounds; ++round) b = _mm_aesenc_si128(b, RoundKey(schedule.encryption, round));
  return _mm_aesenclast_si128(b, RoundKey(schedule.encryption, schedule.rounds));
}

}  // namespace

AES_TARGET void AesEncryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  Store(out, EncryptOne(schedule, Load(in)));
}

AES_TARGET void AesDecryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  __m128i b = _mm_xor_si128(Load(in), RoundKey(schedule.decryption, 0));
  for (int round = 1; round < schedule.rounds; ++round) b = _mm_aesdec_si128(b, RoundKey(schedule.decryption, round));
  Store(out, _mm_aesdeclast_si128(b, RoundKey(schedule.decryption, schedule.rounds)));
}

AES_TARGET void AesCounterModeXorNi(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in,
                                    uint8_t* out, size_t blocks) {
  // The counter is the low 64-bit lane; a 64-bit add wraps it without touching bytes 8..15.
  const __m128i one = _mm_set_epi64x(0, 1);
  __m128i counter = Load(counterBlock);
  __m128i lanes[kLanes];
  for (; blocks >= kLanes; blocks -= kLanes, in += kLanes * kAesBlockSize, out += kLanes * kAesBlockSize) {
#pragma GCC unroll 8
    for (__m128i& lane : lanes) lane = counter = _mm_add_epi64(counter, one);
    EncryptLanes(schedule, lanes);
#pragma GCC unroll 8
    for (size_t i = 0; i < kLanes; ++i) Store(out + 16 * i, _mm_xor_si128(lanes[i], Load(in + 16 * i)));
  }
  for (; blocks > 0; --blocks, in += kAesBlockSize, out += kAesBlockSize) {
    counter = _mm_add_epi64(counter, one);
    Store(out, _mm_xor_si128(EncryptOne(schedule, counter), Load(in)));
  }
  Store(counterBlock, counter);
}

#else

// Without the x86 instructions the dispatcher never selects these.
void AesEncryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  AesEncryptBlockPortable(schedule, in, out);
}
void AesDecryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  AesDecryptBlockPortable(schedule, in, out);
}
void AesCounterModeXorNi(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                         size_t blocks) {
  AesCounterModeXorPortable(schedule, counterBlock, in, out, blocks);
}

#endif
