/*
 * Sends each AES operation to the fastest code the processor allows, checking the processor on
 * every call rather than binding once.
 */
#include "decode/crypto/aes_block.h"

#include "decode/crypto/cpu_features.h"

void AesEncryptBlock(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  if (UseAesInstructions()) {
    AesEncryptBlockNi(schedule, in, out);
  } else {
    AesEncryptBlockPortable(schedule, in, out);
  }
}

void AesDecryptBlock(const AesSchedule& schedule, const uint8_t* in, uint8_t* out) {
  if (UseAesInstructions()) {
    AesDecryptBlockNi(schedule, in, out);
  } else {
    AesDecryptBlockPortable(schedule, in, out);
  }
}

void AesCounterModeXor(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                       size_t blocks) {
  // The 256-bit path comes first for counter mode only; whatever it leaves below sixteen blocks
  // still runs through the 128-bit code.
  if (UseVaesInstructions()) {
    AesCounterModeXorVaes(schedule, counterBlock, in, out, blocks);
  } else if (UseAesInstructions()) {
    AesCounterModeXorNi(schedule, counterBlock, in, out, blocks);
  } else {
    AesCounterModeXorPortable(schedule, counterBlock, in, out, blocks);
  }
}
