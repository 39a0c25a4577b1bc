/*
 * Keys a PKZIP classic cipher from a password and decrypts with it: InitKeys runs every password
 * byte through UpdateKeys from the fixed starting keys, DecryptData carries those keys on through
 * the bytes, and CheckPkzipHeader joins the two for the 12-byte header check.
 */
#include "decode/pkzip_classic.h"

void InitKeys(TPkzipKeys& Keys, const AnsiString& Password) {
  Keys = {0x12345678, 0x23456789, 0x34567890};
  for (char c : Password) UpdateKeys(Keys, static_cast<uint8_t>(c));
}

void DecryptData(uint8_t* Buffer, int64_t Count, TPkzipKeys& Keys) {
  TPkzipKeys keys = Keys;  // a local copy stays in registers through the loop
  for (int64_t i = 0; i < Count; ++i) {
    uint8_t plain = Buffer[i] ^ DecryptByte(keys);
    // The keys advance on the plaintext byte, not the ciphertext, so chunks must be decrypted in
    // stream order with the same keys.
    UpdateKeys(keys, plain);
    Buffer[i] = plain;
  }
  Keys = keys;
}

void DecryptHeader(const AnsiString& Password, TPkzipKeys& Keys, uint8_t (&Header)[kPkzipHeaderSize]) {
  InitKeys(Keys, Password);
  DecryptData(Header, kPkzipHeaderSize, Keys);
}

bool CheckPkzipHeader(TStream& Stream, const AnsiString& Password, TPkzipKeys& Keys, uint32_t Crc32, uint16_t ModTime,
                      uint16_t Flags) {
  uint8_t header[kPkzipHeaderSize];
  Stream.ReadBuffer(header, kPkzipHeaderSize);
  DecryptHeader(Password, Keys, header);
  bool dataDescriptor = Flags & 0x0008;
  uint8_t expected = dataDescriptor ? static_cast<uint8_t>(ModTime >> 8) : static_cast<uint8_t>(Crc32 >> 24);
  return header[kPkzipHeaderSize - 1] == expected;
}
