/*
 * Derives key bytes with PBKDF2 over the SHA-1 descriptor from a password, a salt and an iteration
 * count held by the object; the destructor wipes the password copy.
 */
#include "decode/crypto/tpbkdf2.h"

#include <algorithm>

#include "decode/crypto/hash_registry.h"
#include "decode/crypto/pbkdf2.h"
#include "decode/crypto/secure_random.h"
#include "decode/crypto/sha1.h"

TPBKDF2::TPBKDF2(const AnsiString& password, uint16_t saltSize, int iterations)
    : FIterationNumber(iterations), FSaltValue(saltSize), FPassword(password) {
  FillSecureRandom(FSaltValue.data(), FSaltValue.size());
}

// Capping the copied salt keeps the later uint16_t length cast from wrapping.
TPBKDF2::TPBKDF2(const AnsiString& password, std::span<const uint8_t> salt, int iterations)
    : FIterationNumber(iterations), FSaltValue(salt.begin(), salt.begin() + std::min(salt.size(), kPbkdf2MaxSaltLength)), FPassword(password) {}

TPBKDF2::~TPBKDF2() { SecureWipe(FPassword.data(), FPassword.size()); }

SecureBytes TPBKDF2::GetKeyBytes(uint16_t cb) const {
  SecureBytes key(cb);
  // The cap of 32768 fits in uint16_t, so this cast never wraps.
  const auto passwordLength = static_cast<uint16_t>(std::min(FPassword.size(), kPbkdf2MaxPasswordLength));
  DeriveBytesPbkdf2(HashDescriptorById(kSha1AlgNum), FPassword.data(), passwordLength, FSaltValue.data(),
                    static_cast<uint16_t>(FSaltValue.size()), FIterationNumber, key.data(), cb);
  return key;
}
