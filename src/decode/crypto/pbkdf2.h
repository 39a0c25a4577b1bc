// PBKDF2 (RFC 8018 section 5.2) with HMAC over a hash descriptor as the pseudo-random function.
#pragma once
#include <cstdint>

#include "decode/crypto/hash_desc.h"

constexpr int kPbkdf2Ok = 0;
constexpr int kPbkdf2NoDescriptor = 1;
constexpr int kPbkdf2NoDigest = 2;

// Writes dkLen bytes to dk. Returns kPbkdf2Ok, or leaves dk untouched and returns
// kPbkdf2NoDescriptor for a null descriptor and kPbkdf2NoDigest for a zero digest length.
// With iterations <= 0 the derived bytes are zero.
int DeriveBytesPbkdf2(const THashDesc* desc, const void* password, uint16_t pwLen, const void* salt,
                      uint16_t saltLen, int iterations, void* dk, uint16_t dkLen);
