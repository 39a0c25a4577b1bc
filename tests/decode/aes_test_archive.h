// Test side of the WinZip AES suites: AES archives written by independent tools (7-Zip, bsdtar),
// a minimal reader that finds their entries without the engine, an independent WinZip AES
// writer built on OpenSSL, and raw inflate for checking deflated plaintext.
#pragma once
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "decode/crypto/openssl_oracle.h"

namespace aes_test {

struct ZipEntry {
  std::string name;
  uint16_t flags = 0;
  uint16_t extractVersion = 0;
  uint32_t crc = 0;
  uint64_t compSize = 0;
  uint64_t uncompSize = 0;
  uint64_t centralOffset = 0;  // of the central header
  uint64_t localOffset = 0;    // of the local header
  uint64_t dataOffset = 0;     // after the local header
  // From the AES extra field (0x9901); strength 0 when the entry has none.
  uint16_t aesVersion = 0;
  uint8_t strength = 0;
  uint16_t actualMethod = 0;
};

inline uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b.at(at + i));
  return v;
}

inline void ReadAesField(const std::string& b, size_t at, size_t end, ZipEntry& entry) {
  while (at + 4 <= end) {
    const uint32_t id = Le(b, at, 2), size = Le(b, at + 2, 2);
    if (id == 0x9901 && size == 7) {
      entry.aesVersion = static_cast<uint16_t>(Le(b, at + 4, 2));
      entry.strength = static_cast<uint8_t>(Le(b, at + 8, 1));
      entry.actualMethod = static_cast<uint16_t>(Le(b, at + 9, 2));
    }
    at += 4 + size;
  }
}

// The entries of a single-volume archive without ZIP64 records, in directory order.
inline std::vector<ZipEntry> ReadEntries(const std::string& b) {
  const size_t end = b.rfind(std::string("PK\x05\x06", 4));
  const uint32_t count = Le(b, end + 10, 2);
  size_t at = Le(b, end + 16, 4);
  std::vector<ZipEntry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    ZipEntry e;
    e.extractVersion = static_cast<uint16_t>(Le(b, at + 6, 2));
    e.flags = static_cast<uint16_t>(Le(b, at + 8, 2));
    e.crc = Le(b, at + 16, 4);
    e.compSize = Le(b, at + 20, 4);
    e.uncompSize = Le(b, at + 24, 4);
    const uint32_t nameLength = Le(b, at + 28, 2), extraLength = Le(b, at + 30, 2), commentLength = Le(b, at + 32, 2);
    const uint32_t local = Le(b, at + 42, 4);
    e.centralOffset = at;
    e.localOffset = local;
    e.name = b.substr(at + 46, nameLength);
    ReadAesField(b, at + 46 + nameLength, at + 46 + nameLength + extraLength, e);
    e.dataOffset = local + 30 + Le(b, local + 26, 2) + Le(b, local + 28, 2);
    entries.push_back(e);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

inline const ZipEntry& Find(const std::vector<ZipEntry>& entries, const std::string& name) {
  for (const auto& e : entries) {
    if (e.name == name) return e;
  }
  throw std::runtime_error("no entry " + name);
}

inline bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Raw deflate data (no zlib header) inflated with zlib.
inline std::string InflateRaw(const std::string& deflated, size_t expectedSize) {
  std::string out(expectedSize, '\0');
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

// An entry's stored data encrypted the WinZip AES way by OpenSSL alone: salt, verifier,
// AES-CTR data, the first 10 bytes of HMAC-SHA-1 over the encrypted data.
inline Bytes OpenSslAesEntry(const std::string& password, const Bytes& salt, const Bytes& plain) {
  const size_t k = salt.size() * 2;
  const Bytes derived = OpenSslPbkdf2Sha1(Bytes(password.begin(), password.end()), salt, 1000, 2 * k + 2);
  const Bytes aesKey(derived.begin(), derived.begin() + k), hmacKey(derived.begin() + k, derived.begin() + 2 * k);
  const Bytes keystream = OpenSslWinZipKeystream(aesKey, plain.size());
  Bytes cipher(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) cipher[i] = plain[i] ^ keystream[i];
  const Bytes mac = OpenSslHmacSha1(hmacKey, cipher);
  Bytes stored = salt;
  stored.insert(stored.end(), derived.end() - 2, derived.end());
  stored.insert(stored.end(), cipher.begin(), cipher.end());
  stored.insert(stored.end(), mac.begin(), mac.begin() + 10);
  return stored;
}

}  // namespace aes_test
