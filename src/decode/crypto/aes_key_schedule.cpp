#include "decode/crypto/aes_key_schedule.h"

#include <bit>

#include "decode/crypto/aes_tables.h"
#include "decode/crypto/byte_order.h"

namespace {

using aes::Byte;

uint32_t SubWord(uint32_t word) {
  return aes::Column(aes::kSBox[Byte(word, 0)], aes::kSBox[Byte(word, 1)], aes::kSBox[Byte(word, 2)],
                     aes::kSBox[Byte(word, 3)]);
}

// RotWord moves byte 1 to the front: with row 0 in the low byte, a right rotation.
uint32_t RotWord(uint32_t word) { return std::rotr(word, 8); }

// InvMixColumns of one column: the decryption tables include InvSubBytes, so undo it first.
uint32_t InvMixColumn(uint32_t word) {
  return aes::kTd[0][aes::kSBox[Byte(word, 0)]] ^ aes::kTd[1][aes::kSBox[Byte(word, 1)]] ^
         aes::kTd[2][aes::kSBox[Byte(word, 2)]] ^ aes::kTd[3][aes::kSBox[Byte(word, 3)]];
}

void ExpandEncryptionKeys(const uint8_t* key, int nk, int words, uint32_t* w) {
  for (int i = 0; i < nk; ++i) w[i] = LoadLittleEndian<uint32_t>(key + 4 * i);
  uint8_t rcon = 0x01;
  for (int i = nk; i < words; ++i) {
    uint32_t temp = w[i - 1];
    if (i % nk == 0) {
      temp = SubWord(RotWord(temp)) ^ rcon;
      rcon = aes::Times2(rcon);
    } else if (nk > 6 && i % nk == 4) {
      temp = SubWord(temp);
    }
    w[i] = w[i - nk] ^ temp;
  }
}

// The decryption rounds take the encryption round keys in reverse; the inner ones pass through
// InvMixColumns so that the inverse cipher keeps the forward cipher's structure.
void DeriveDecryptionKeys(const uint32_t* encryption, int rounds, uint32_t* decryption) {
  for (int round = 0; round <= rounds; ++round) {
    const uint32_t* source = encryption + 4 * (rounds - round);
    const bool inner = round > 0 && round < rounds;
    for (int j = 0; j < 4; ++j) decryption[4 * round + j] = inner ? InvMixColumn(source[j]) : source[j];
  }
}

}  // namespace

int AesRounds(int keySize) {
  if (keySize <= 16) return 10;
  if (keySize <= 24) return 12;
  return 14;
}

void AesExpandKey(const uint8_t (&key)[kAesMaxKeySize], int rounds, uint32_t* encryption, uint32_t* decryption) {
  const int nk = rounds - 6;  // 4, 6 or 8 key words
  ExpandEncryptionKeys(key, nk, 4 * (rounds + 1), encryption);
  DeriveDecryptionKeys(encryption, rounds, decryption);
}
