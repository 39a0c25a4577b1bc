/*
 * Cuts one PBKDF2 output of 2K + 2 bytes into consecutive parts: for K = 32, bytes 0–31 become the
 * AES key, bytes 32–63 the HMAC key and bytes 64–65 the verifier.
 */
#include "decode/aes_key_derivation.h"

#include <algorithm>

TAesDerivedKeys DeriveKeys(const TPBKDF2& generator, uint16_t keyLength) {
  const SecureBytes bytes = generator.GetKeyBytes(static_cast<uint16_t>(2 * keyLength + kAesVerifierLength));
  const auto hashKeyStart = bytes.begin() + keyLength;
  const auto verifierStart = hashKeyStart + keyLength;
  TAesDerivedKeys keys;
  keys.EncryptionKey.assign(bytes.begin(), hashKeyStart);
  keys.HashKey.assign(hashKeyStart, verifierStart);
  std::copy(verifierStart, bytes.end(), keys.PasswordVerificationValue.begin());
  return keys;
}
