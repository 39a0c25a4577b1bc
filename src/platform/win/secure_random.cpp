/*
 * Fills a buffer from the system-preferred random generator, at most 2^30 bytes per call because
 * the count is 32-bit. Any failure throws ECipherError.
 */
#include "decode/crypto/secure_random.h"

#include <algorithm>

#include "platform/exception.h"
#include "platform/win/windows_api.h"

#include <bcrypt.h>

void FillSecureRandom(uint8_t* data, size_t size) {
  while (size > 0) {
    const ULONG chunk = static_cast<ULONG>(std::min<size_t>(size, 1u << 30));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, data, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
      throw ECipherError(u"Secure random source unavailable");
    data += chunk;
    size -= chunk;
  }
}
