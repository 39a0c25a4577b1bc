/*
 * Chooses SHA instructions or the portable loop on every call, from UseShaInstructions.
 */
#include "decode/crypto/sha1_compress.h"

#include "decode/crypto/cpu_features.h"

void Sha1Compress(uint32_t state[5], const uint8_t* blocks, size_t count) {
  if (UseShaInstructions()) {
    Sha1CompressShaNi(state, blocks, count);
  } else {
    Sha1CompressPortable(state, blocks, count);
  }
}
