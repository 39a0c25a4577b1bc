// Table-driven AES: each round of each column is four table look-ups and a round-key XOR.
#include "decode/crypto/aes_block.h"
#include "decode/crypto/aes_tables.h"
#include "decode/crypto/byte_order.h"
#include "decode/crypto/counter_block.h"
#include "decode/crypto/secure_wipe.h"

namespace {

using aes::Byte;

// Four 32-bit columns; row r of a column sits in byte r, because Load reads each column
// little-endian.
struct State {
  uint32_t column[4];
};

// Reading the block and applying the first round key together makes the initial AddRoundKey.
State Load(const uint8_t* in, const uint32_t* roundKey) {
  State s;
  for (int j = 0; j < 4; ++j) s.column[j] = LoadLittleEndian<uint32_t>(in + 4 * j) ^ roundKey[j];
  return s;
}

void Store(const State& s, uint8_t* out) {
  for (int j = 0; j < 4; ++j) StoreLittleEndian(out + 4 * j, s.column[j]);
}

// Row r of output column j comes from column j + r * step (ShiftRows: step 1, InvShiftRows: 3).
template <int Step>
uint8_t Shifted(const State& s, int j, int row) {
  // The & 3 wraps the column index: with Step 3, column 2, row 1 reads column (2 + 3) & 3 = 1.
  return Byte(s.column[(j + row * Step) & 3], row);
}

// The four tables are indexed by row, and the lookups for one output column are XORed with that
// column's round-key word.
template <int Step>
State Round(const State& s, const std::array<aes::Table, 4>& t, const uint32_t* roundKey) {
  State next;
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j) {
    next.column[j] = t[0][Shifted<Step>(s, j, 0)] ^ t[1][Shifted<Step>(s, j, 1)] ^ t[2][Shifted<Step>(s, j, 2)] ^
                     t[3][Shifted<Step>(s, j, 3)] ^ roundKey[j];
  }
  return next;
}

// The last round has no MixColumns, so it uses the plain S-box bytes and packs them back into a
// column.
template <int Step>
State LastRound(const State& s, const std::array<uint8_t, 256>& box, const uint32_t* roundKey) {
  State next;
#pragma GCC unroll 4
  for (int j = 0; j < 4; ++j) {
    next.column[j] = aes::Column(box[Shifted<Step>(s, j, 0)], box[Shifted<Step>(s, j, 1)],
                                 box[Shifted<Step>(s, j, 2)], box[Shifted<Step>(s, j, 3)]) ^
                     roundKey[j];
  }
  return next;
}

// Rounds 1 to rounds - 1 go through Round and the last through LastRound; round key r is at keys +
// 4 * r, so keys must hold 4 * (rounds + 1) words.
template <int Step>
void Cipher(const uint32_t* keys, int rounds, const std::array<aes::Table, 4>& tables,
            const std::array<uint8_t, 256>& box, const uint8_t* in, uint8_t* out) {
  State s = Load(in, keys);
  for (int round = 1; round < rounds; ++round) s = Round<Step>(s, tables, keys + 4 * round);
  Store(LastRound<Step>(s, box, keys + 4 * rounds), out);
}

}  // namespace

void AesEncryptBlockPortable(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  Cipher<1>(schedule.encryption, schedule.rounds, aes::kTe, aes::kSBox, in, out);
}

// Step 3 gives InvShiftRows, and the equivalent inverse cipher's schedule lets decryption reuse
// the same round shape.
void AesDecryptBlockPortable(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  Cipher<3>(schedule.decryption, schedule.rounds, aes::kTd, aes::kInvSBox, in, out);
}

void AesCounterModeXorPortable(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                               size_t blocks) {
  uint8_t keystream[kAesBlockSize];
  for (size_t b = 0; b < blocks; ++b, in += kAesBlockSize, out += kAesBlockSize) {
    // The counter goes up before it is used, so the first block encrypts the incremented counter,
    // as the vector versions do.
    IncrementCounterBlock(counterBlock);
    AesEncryptBlockPortable(schedule, counterBlock, keystream);
    for (size_t k = 0; k < kAesBlockSize; ++k) out[k] = in[k] ^ keystream[k];
  }
  // The last keystream block is wiped so that it does not stay on the stack.
  SecureWipe(keystream);
}
