/*
 * AES keys live in the cipher base class's schedule area. Init pads the key to 32 bytes and
 * expands both schedules into that area. Each block and counter call then reads them back through
 * Schedule.
 */
#include "decode/crypto/aes_cipher.h"

#include <cstring>

#include "decode/crypto/aes_key_schedule.h"
#include "decode/crypto/secure_wipe.h"

TAesCipher::TAesCipher(const uint8_t* key, uint16_t keyLength) : TCipher(Context()) {
  if (key != nullptr) InitKey(key, keyLength, nullptr);
}

void TAesCipher::Init(const uint8_t* key, int size, const uint8_t* iVector) {
  size = InitBegin(size);
  FRounds = AesRounds(size);
  uint8_t paddedKey[kAesMaxKeySize] = {};
  if (size > 0) std::memcpy(paddedKey, key, size);
  // The decryption keys start kAesMaxScheduleWords words after the encryption keys, which fits the
  // two halves Context reserves.
  AesExpandKey(paddedKey, FRounds, User(), User() + kAesMaxScheduleWords);
  SecureWipe(paddedKey);
  InitEnd(iVector);
}

AesSchedule TAesCipher::Schedule() { return {User(), User() + kAesMaxScheduleWords, FRounds}; }

void TAesCipher::EncodeBlock(uint8_t* block) { AesEncryptBlock(Schedule(), block, block); }

void TAesCipher::DecodeBlock(uint8_t* block) { AesDecryptBlock(Schedule(), block, block); }

void TAesCipher::EncodeCounterBlocks(uint8_t* counterBlock, const uint8_t* source, uint8_t* dest, size_t blocks) {
  AesCounterModeXor(Schedule(), counterBlock, source, dest, blocks);
}
