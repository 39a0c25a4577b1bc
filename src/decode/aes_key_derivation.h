// WinZip AES key derivation: PBKDF2-HMAC-SHA-1 (RFC 8018) with 1,000 iterations over the password
// and the entry's salt yields 2K + 2 bytes for a K-byte AES key, taken in this order: the AES
// key, the HMAC-SHA-1 key of the authentication code, and the 2-byte password verification
// value (WinZip AES documentation, "Key Generation").
#pragma once
#include <array>
#include <cstdint>

#include "decode/crypto/secure_wipe.h"
#include "decode/crypto/tpbkdf2.h"

constexpr int kAesKeyIterations = 1000;
constexpr int kAesVerifierLength = 2;

struct TAesDerivedKeys {
  SecureBytes EncryptionKey;  // K bytes
  SecureBytes HashKey;        // K bytes
  std::array<uint8_t, kAesVerifierLength> PasswordVerificationValue{};
};

// Splits generator's first 2 * keyLength + 2 bytes; the generator should run kAesKeyIterations.
TAesDerivedKeys DeriveKeys(const TPBKDF2& generator, uint16_t keyLength);
