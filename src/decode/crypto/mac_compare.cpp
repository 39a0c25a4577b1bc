/*
 * ORs every byte difference together and never exits early; length zero compares equal.
 */
#include "decode/crypto/mac_compare.h"

bool MacEqual(const uint8_t* a, const uint8_t* b, size_t length) {
  uint8_t difference = 0;
  for (size_t i = 0; i < length; ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}
