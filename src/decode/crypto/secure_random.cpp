/*
 * getrandom may return fewer bytes than asked or be interrupted, so the loop retries until every
 * byte is filled.
 */
#include "decode/crypto/secure_random.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/exception.h"

void FillSecureRandom(uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t got = getrandom(data, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ECipherError(u"Secure random source unavailable");
    }
    data += got;
    size -= static_cast<size_t>(got);
  }
}
