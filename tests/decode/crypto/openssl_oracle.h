// OpenSSL as an independent implementation to check ours against. Test-only.
#pragma once
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>


#include "crypto_test_support.h"

inline Bytes OpenSslSha1(const Bytes& message) {
  Bytes digest(SHA_DIGEST_LENGTH);
  SHA1(message.data(), message.size(), digest.data());
  return digest;
}

inline Bytes OpenSslHmacSha1(const Bytes& key, const Bytes& message) {
  Bytes mac(EVP_MAX_MD_SIZE);
  unsigned length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), mac.data(), &length);
  mac.resize(length);
  return mac;
}

inline Bytes OpenSslPbkdf2Sha1(const Bytes& password, const Bytes& salt, int iterations, size_t length) {
  Bytes key(length);
  PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                         salt.data(), static_cast<int>(salt.size()), iterations, static_cast<int>(length), key.data());
  return key;
}

// AES-128/192/256 in ECB over whole blocks, encrypting or decrypting.
inline Bytes OpenSslAesEcb(const Bytes& key, const Bytes& input, bool encrypt) {
  const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_ecb() : key.size() == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  Bytes output(input.size());
  int length = 0;
  EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_CipherUpdate(ctx, output.data(), &length, input.data(), static_cast<int>(input.size()));
  EVP_CIPHER_CTX_free(ctx);
  return output;
}

// The WinZip AES counter-mode keystream: E(counter) for counters 1, 2, ... written as 64-bit
// little-endian numbers in bytes 0..7 of otherwise zero blocks, built from OpenSSL's ECB.
inline Bytes OpenSslWinZipKeystream(const Bytes& key, size_t length) {
  const size_t blocks = (length + 15) / 16;
  Bytes counters(blocks * 16, 0);
  for (size_t i = 0; i < blocks; ++i) {
    uint64_t counter = i + 1;
    for (int b = 0; b < 8; ++b, counter >>= 8) counters[16 * i + b] = static_cast<uint8_t>(counter);
  }
  Bytes keystream = OpenSslAesEcb(key, counters, true);
  keystream.resize(length);
  return keystream;
}
