// SHA-1 with the x86 SHA extensions. Each sha1rnds4 performs four rounds; sha1nexte derives the
// next E from the A of four rounds earlier; sha1msg1/sha1msg2 extend the message schedule.
#include "decode/crypto/sha1_compress.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define SHA_TARGET __attribute__((target("sha,ssse3,sse4.1")))

namespace {

// The four message words of a 16-byte group, first word in the highest lane as the
// instructions expect.
SHA_TARGET inline __m128i LoadWords(const uint8_t* p) {
  const __m128i reverseBytes = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverseBytes);
}

// W[t..t+3] from the four groups before it (FIPS 180-4 section 6.1.2 step 1).
SHA_TARGET inline __m128i NextWords(__m128i w16, __m128i w12, __m128i w8, __m128i w4) {
  return _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w16, w12), w8), w4);
}

// Four rounds with round function F. previousAbcd holds the state from before the previous
// four rounds; its A, rotated, is this group's E.
template <int F>
SHA_TARGET inline void FourRounds(__m128i& abcd, __m128i& previousAbcd, __m128i words) {
  const __m128i e = _mm_sha1nexte_epu32(previousAbcd, words);
  previousAbcd = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, e, F);
}

SHA_TARGET void CompressBlock(__m128i& abcd, __m128i& e0, const uint8_t* block) {
  const __m128i savedAbcd = abcd, savedE = e0;
  __m128i w0 = LoadWords(block), w1 = LoadWords(block + 16);
  __m128i w2 = LoadWords(block + 32), w3 = LoadWords(block + 48);

  __m128i previous = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e0, w0), 0);
  FourRounds<0>(abcd, previous, w1);
  FourRounds<0>(abcd, previous, w2);
  FourRounds<0>(abcd, previous, w3);
  w0 = NextWords(w0, w1, w2, w3); FourRounds<0>(abcd, previous, w0);
  w1 = NextWords(w1, w2, w3, w0); FourRounds<1>(abcd, previous, w1);
  w2 = NextWords(w2, w3, w0, w1); FourRounds<1>(abcd, previous, w2);
  w3 = NextWords(w3, w0, w1, w2); FourRounds<1>(abcd, previous, w3);
  w0 = NextWords(w0, w1, w2, w3); FourRounds<1>(abcd, previous, w0);
  w1 = NextWords(w1, w2, w3, w0); FourRounds<1>(abcd, previous, w1);
  w2 = NextWords(w2, w3, w0, w1); FourRounds<2>(abcd, previous, w2);
  w3 = NextWords(w3, w0, w1, w2); FourRounds<2>(abcd, previous, w3);
  w0 = NextWords(w0, w1, w2, w3); FourRounds<2>(abcd, previous, w0);
  w1 = NextWords(w1, w2, w3, w0); FourRounds<2>(abcd, previous, w1);
  w2 = NextWords(w2, w3, w0, w1); FourRounds<2>(abcd, previous, w2);
  w3 = NextWords(w3, w0, w1, w2); FourRounds<3>(abcd, previous, w3);
  w0 = NextWords(w0, w1, w2, w3); FourRounds<3>(abcd, previous, w0);
  w1 = NextWords(w1, w2, w3, w0); FourRounds<3>(abcd, previous, w1);
  w2 = NextWords(w2, w3, w0, w1); FourRounds<3>(abcd, previous, w2);
  w3 = NextWords(w3, w0, w1, w2); FourRounds<3>(abcd, previous, w3);

  e0 = _mm_sha1nexte_epu32(previous, savedE);
  abcd = _mm_add_epi32(abcd, savedAbcd);
}

}  // namespace

SHA_TARGET void Sha1CompressShaNi(uint32_t state[5], const uint8_t* blocks, size_t count) {
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  for (size_t i = 0; i < count; ++i) CompressBlock(abcd, e0, blocks + 64 * i);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

#else

// Without the x86 instructions the dispatcher never selects this path.
void Sha1CompressShaNi(uint32_t state[5], const uint8_t* blocks, size_t count) {
  Sha1CompressPortable(state, blocks, count);
}

#endif
