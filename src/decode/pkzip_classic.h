// PKZIP classic ("traditional") decryption, APPNOTE 6.1.
//
//   TPkzipKeys keys;
//   if (CheckPkzipHeader(stream, password, keys, crc32, modTime, flags))  // 12-byte header
//     DecryptData(chunk, n, keys);                                       // every chunk, in order
//
// The keys advance on the plaintext, so one TPkzipKeys value runs through a whole entry.
#pragma once
#include <cstdint>

#include "decode/crc32.h"
#include "platform/stream.h"
#include "platform/text.h"

// Three 32-bit keys (APPNOTE 6.1.5).
struct TPkzipKeys {
  uint32_t Key0 = 0;
  uint32_t Key1 = 0;
  uint32_t Key2 = 0;
};

constexpr int kPkzipHeaderSize = 12;

inline void UpdateKeys(TPkzipKeys& Keys, uint8_t c) {
  Keys.Key0 = UpdateCRC32Byte(Keys.Key0, c);
  Keys.Key1 = (Keys.Key1 + (Keys.Key0 & 0xFF)) * 134775813u + 1;
  Keys.Key2 = UpdateCRC32Byte(Keys.Key2, static_cast<uint8_t>(Keys.Key1 >> 24));
}

// The next keystream byte; the keys do not change.
inline uint8_t DecryptByte(const TPkzipKeys& Keys) {
  // Unsigned: the 16-bit value would be promoted to int, where the product can overflow.
  const uint32_t t = (Keys.Key2 | 2) & 0xFFFF;
  return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
}

void InitKeys(TPkzipKeys& Keys, const AnsiString& Password);
// Decrypts Count bytes in place, continuing from the state the keys hold.
void DecryptData(uint8_t* Buffer, int64_t Count, TPkzipKeys& Keys);
// InitKeys with Password, then the encryption header decrypted in place.
void DecryptHeader(const AnsiString& Password, TPkzipKeys& Keys, uint8_t (&Header)[kPkzipHeaderSize]);
// Reads the 12-byte encryption header (a short read raises the stream's read error), decrypts it
// and compares its last byte with the high byte of Crc32, or of ModTime when Flags bit 3 says
// the CRC follows the data. Exactly one byte is compared, so a wrong password passes 1 in 256
// times; the final CRC check catches those. Keys are left ready for the data either way.
bool CheckPkzipHeader(TStream& Stream, const AnsiString& Password, TPkzipKeys& Keys, uint32_t Crc32, uint16_t ModTime,
                      uint16_t Flags);
