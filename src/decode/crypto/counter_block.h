// The counter of WinZip AES counter mode: bytes 0..7 of the counter block as a little-endian
// 64-bit number, raised by one before each keystream block (a carry out of byte 7 is dropped);
// the remaining bytes never change.
#pragma once
#include <cstdint>

#include "decode/crypto/byte_order.h"

inline void IncrementCounterBlock(uint8_t* counterBlock) {
  StoreLittleEndian(counterBlock, LoadLittleEndian<uint64_t>(counterBlock) + 1);
}
