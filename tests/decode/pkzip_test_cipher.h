// PKZIP classic encryption written for the tests from APPNOTE 6.1 alone, sharing nothing with
// the engine: a bitwise CRC step and its own key schedule. It encrypts fixtures and predicts
// check bytes.
#pragma once
#include <cstdint>
#include <string>

namespace test {

class PkzipCipher {
 public:
  explicit PkzipCipher(const std::string& password) {
    for (unsigned char c : password) Update(c);
  }
  uint8_t Encrypt(uint8_t plain) {
    uint8_t cipher = plain ^ Stream();
    Update(plain);
    return cipher;
  }
  uint8_t Decrypt(uint8_t cipher) {
    uint8_t plain = cipher ^ Stream();
    Update(plain);
    return plain;
  }
  std::string Encrypt(const std::string& plain) {
    std::string out;
    for (unsigned char c : plain) out += static_cast<char>(Encrypt(c));
    return out;
  }

 private:
  static uint32_t Crc(uint32_t crc, uint8_t b) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    return crc;
  }
  uint8_t Stream() const {
    uint32_t t = (k2_ | 2) & 0xFFFF;
    return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
  }
  void Update(uint8_t c) {
    k0_ = Crc(k0_, c);
    k1_ = (k1_ + (k0_ & 0xFF)) * 134775813u + 1;
    k2_ = Crc(k2_, static_cast<uint8_t>(k1_ >> 24));
  }
  uint32_t k0_ = 0x12345678, k1_ = 0x23456789, k2_ = 0x34567890;
};

// The 12-byte encryption header (random bytes, then the check byte) and the data, encrypted.
inline std::string PkzipEncrypt(const std::string& password, const std::string& data, uint8_t checkByte) {
  std::string header = "0123456789a";
  header += static_cast<char>(checkByte);
  return PkzipCipher(password).Encrypt(header + data);
}

}  // namespace test
