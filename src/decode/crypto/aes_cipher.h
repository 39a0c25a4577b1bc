// AES (FIPS 197) in the cipher family: 16-byte blocks, keys up to 32 bytes. A key shorter than
// 16, 24 or 32 bytes is zero-padded to the next of these and takes its round count (so a 20-byte
// key is AES-192 over the key and four zero bytes); a longer one is cut to 32 bytes.
#pragma once
#include "decode/crypto/aes_block.h"
#include "decode/crypto/aes_key_schedule.h"
#include "decode/crypto/cipher.h"

class TAesCipher : public TCipher {
 public:
  // Keys the cipher with keyLength bytes of key unless key is null.
  TAesCipher(const uint8_t* key, uint16_t keyLength);

  // The schedule area holds the encryption round keys, then the decryption ones.
  static TCipherContext Context() {
    return {static_cast<int>(kAesBlockSize), kAesMaxKeySize, 2 * kAesMaxScheduleWords * 4};
  }
  String ClassName() const override { return u"TAesCipher"; }
  int Rounds() const { return FRounds; }

  void Init(const uint8_t* key, int size, const uint8_t* iVector) override;
  void EncodeBlock(uint8_t* block) override;
  void DecodeBlock(uint8_t* block) override;

 protected:
  void EncodeCounterBlocks(uint8_t* counterBlock, const uint8_t* source, uint8_t* dest, size_t blocks) override;

 private:
  AesSchedule Schedule();

  int FRounds = 0;
};
