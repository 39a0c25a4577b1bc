/*
 * Runs the keying and counter-mode machinery shared by TCipher subclasses. A subclass's Init is
 * bracketed by InitBegin and InitEnd. EncodeBuffer and DecodeBuffer then check readiness and XOR
 * the data with a keystream whose unspent bytes wait in ctrMode_EncryptionBlock between calls.
 */
#include "decode/crypto/cipher.h"

#include <algorithm>
#include <cstring>

#include "decode/crypto/cipher_exception.h"
#include "decode/crypto/counter_block.h"
#include "platform/format.h"

TCipher::TCipher(const TCipherContext& context)
    : FKeySize(context.KeySize),
      FBufSize(context.BufSize),
      FVector(context.BufSize),
      FFeedback(context.BufSize),
      FUser(context.UserSize / 4),
      ctrMode_Position(context.BufSize),
      ctrMode_EncryptionBlock(context.BufSize),
      ctrMode_Nonce(context.BufSize) {
  Protect();
}

TCipher::~TCipher() { Protect(); }

// A longer key is cut to the largest key size: keyLength 32 with KeySize 24 passes 24 bytes.
void TCipher::InitKey(const uint8_t* key, uint16_t keyLength, const uint8_t* iVector) {
  Init(key, std::min<int>(FKeySize, keyLength), iVector);
  Done();
  FFlags |= kFlagKeyed;
}

void TCipher::Done() { FFeedback = FVector; }

void TCipher::Protect() {
  FFlags &= ~(kFlagKeyed | kFlagInitialized);
  std::fill(FVector.begin(), FVector.end(), 0xFF);
  std::fill(FFeedback.begin(), FFeedback.end(), 0xFF);
  std::fill(FUser.begin(), FUser.end(), 0xFFFFFFFF);
  std::fill(ctrMode_EncryptionBlock.begin(), ctrMode_EncryptionBlock.end(), 0xFF);
  std::fill(ctrMode_Nonce.begin(), ctrMode_Nonce.end(), 0);
  // A re-keyed cipher starts its keystream afresh, like a new one, instead of spending what
  // is left of a wiped block.
  ctrMode_Position = FBufSize;
}

int TCipher::InitBegin(int size) {
  // Until InitEnd sets the flag again, CheckReady throws for this cipher.
  FFlags &= ~kFlagInitialized;
  Protect();
  return std::clamp(size, 0, FKeySize);
}

void TCipher::InitEnd(const uint8_t* iVector) {
  if (iVector != nullptr) {
    std::memcpy(FVector.data(), iVector, FBufSize);
  } else {
    // After InitBegin's Protect, FVector is all 0xFF, so this gives the encryption of that block
    // under the new key.
    EncodeBlock(FVector.data());
  }
  FFeedback = FVector;
  FFlags |= kFlagInitialized;
}

void TCipher::EncodeBuffer(const void* source, void* dest, int dataSize) {
  CheckReady();
  if (dataSize > 0) CodeCounterMode(static_cast<const uint8_t*>(source), static_cast<uint8_t*>(dest), dataSize);
}

// Counter mode uses the forward cipher in both directions.
void TCipher::DecodeBuffer(const void* source, void* dest, int dataSize) { EncodeBuffer(source, dest, dataSize); }

void TCipher::CheckReady() const {
  if (!Initialized()) {
    throw ECipherException(kCipherErrorNotInitialized,
                           Format(u"%s is not initialized call Init() or InitKey() before.", {ClassName()}));
  }
  if (FMode != cmCTR) {
    throw ECipherException(kCipherErrorModeNotSupported, Format(u"%s supports counter mode only.", {ClassName()}));
  }
}

// With 16-byte blocks and none left, 40 bytes go out as 2 whole blocks from EncodeCounterBlocks
// plus 8 bytes of a third. A following 10-byte call spends that block's other 8 bytes, then 2 of a
// fresh one.
void TCipher::CodeCounterMode(const uint8_t* source, uint8_t* dest, size_t size) {
  const size_t blockSize = FBufSize;
  size_t k = 0;
  for (; k < size && ctrMode_Position < FBufSize; ++k) dest[k] = source[k] ^ ctrMode_EncryptionBlock[ctrMode_Position++];
  const size_t wholeBlocks = (size - k) / blockSize;
  EncodeCounterBlocks(ctrMode_Nonce.data(), source + k, dest + k, wholeBlocks);
  for (k += wholeBlocks * blockSize; k < size; ++k) {
    if (ctrMode_Position == FBufSize) NextKeystreamBlock();
    dest[k] = source[k] ^ ctrMode_EncryptionBlock[ctrMode_Position++];
  }
}

void TCipher::NextKeystreamBlock() {
  // Raising the counter before encrypting it makes a zeroed counter yield value 1 first; position
  // 0 marks the new block as unspent.
  IncrementCounterBlock(ctrMode_Nonce.data());
  ctrMode_EncryptionBlock = ctrMode_Nonce;
  EncodeBlock(ctrMode_EncryptionBlock.data());
  ctrMode_Position = 0;
}
