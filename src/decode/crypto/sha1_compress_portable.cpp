/*
 * Compresses whole 64-byte blocks in plain C++. Each block is read as big-endian words and run
 * through 80 rounds over a 16-word rolling schedule, and the results are added into the five-word
 * state.
 */
#include <bit>

#include "decode/crypto/byte_order.h"
#include "decode/crypto/sha1_compress.h"

namespace {

// FIPS 180-4 section 4.1.1: the round function and constant change every 20 rounds.
constexpr uint32_t kK[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

// Rounds 0-19 use choice, 20-39 and 60-79 use parity, and 40-59 use majority.
uint32_t RoundFunction(int round, uint32_t b, uint32_t c, uint32_t d) {
  if (round < 20) return (b & c) | (~b & d);
  if (round < 40 || round >= 60) return b ^ c ^ d;
  return (b & c) | (b & d) | (c & d);
}

void CompressBlock(uint32_t state[5], const uint8_t* block) {
  // The 80-word message schedule kept as a 16-word ring.
  uint32_t w[16];
  for (int t = 0; t < 16; ++t) w[t] = LoadBigEndian<uint32_t>(block + 4 * t);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int t = 0; t < 80; ++t) {
    if (t >= 16) {
      // Word t goes into slot t&15, overwriting W[t-16] only after the XOR has read it; t=16, for
      // example, reads slots 13, 8, 2 and 0.
      w[t & 15] = std::rotl(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
    }
    const uint32_t temp = std::rotl(a, 5) + RoundFunction(t, b, c, d) + e + kK[t / 20] + w[t & 15];
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

}  // namespace

void Sha1CompressPortable(uint32_t state[5], const uint8_t* blocks, size_t count) {
  for (size_t i = 0; i < count; ++i) CompressBlock(state, blocks + 64 * i);
}
