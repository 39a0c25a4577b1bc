// Key generator for WinZip AES: PBKDF2-HMAC-SHA-1 over a password and a salt it owns.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "decode/crypto/secure_wipe.h"
#include "platform/text.h"

// Longer passwords take their first kPbkdf2MaxPasswordLength bytes; salts are cut to the
// 16-bit length PBKDF2 takes.
constexpr size_t kPbkdf2MaxPasswordLength = 32768;
constexpr size_t kPbkdf2MaxSaltLength = 0xFFFF;

class TPBKDF2 {
 public:
  // A fresh salt of saltSize bytes from the secure random source.
  TPBKDF2(const AnsiString& password, uint16_t saltSize, int iterations);
  // A copy of the given salt (at most kPbkdf2MaxSaltLength bytes of it).
  TPBKDF2(const AnsiString& password, std::span<const uint8_t> salt, int iterations);
  ~TPBKDF2();
  TPBKDF2(const TPBKDF2&) = delete;
  TPBKDF2& operator=(const TPBKDF2&) = delete;

  SecureBytes GetKeyBytes(uint16_t cb) const;
  std::vector<uint8_t> GetSaltValue() const { return FSaltValue; }
  int IterationCount() const { return FIterationNumber; }

 private:
  int FIterationNumber;
  std::vector<uint8_t> FSaltValue;
  AnsiString FPassword;
};
