/*
 * Implements SHA-1 over the shared hash context. Init sets the chaining words, Update buffers
 * partial blocks and compresses whole ones straight from the input, and Final pads, writes the
 * digest and wipes the context. Sha1Descriptor packages the three functions for the registry.
 */
#include "decode/crypto/sha1.h"

#include <algorithm>
#include <cstring>

#include "decode/crypto/byte_order.h"
#include "decode/crypto/secure_wipe.h"
#include "decode/crypto/sha1_compress.h"

namespace {

constexpr int32_t kSha1Oid[] = {1, 3, 14, 3, 2, 26};
constexpr uint32_t kLengthOffset = kSha1BlockLen - 8;

uint64_t BitCount(const THashContext& context) {
  return static_cast<uint64_t>(context.MLen[1]) << 32 | context.MLen[0];
}

void AddToBitCount(THashContext& context, uint32_t bytes) {
  // Counted in 64 bits: bytes * 8 overflows 32 bits above 0x1FFFFFFF bytes.
  const uint64_t bits = BitCount(context) + (static_cast<uint64_t>(bytes) << 3);
  context.MLen[0] = static_cast<uint32_t>(bits);
  context.MLen[1] = static_cast<uint32_t>(bits >> 32);
}

}  // namespace

const THashDesc& Sha1Descriptor() {
  static const THashDesc descriptor = {
      kHashDescSignature, kHashDescSize, kHashDescVersion, kSha1BlockLen, kSha1DigestLen,
      Sha1Init,           Sha1Final,     Sha1Update,       kSha1AlgNum,   "SHA1",
      kSha1Oid,           6,             {}};
  return descriptor;
}

void Sha1Init(THashContext& context) {
  // Zeroing the whole context also resets Index and the bit count.
  context = THashContext{};
  // FIPS 180-4 section 5.3.1.
  context.Hash[0] = 0x67452301;
  context.Hash[1] = 0xEFCDAB89;
  context.Hash[2] = 0x98BADCFE;
  context.Hash[3] = 0x10325476;
  context.Hash[4] = 0xC3D2E1F0;
}

void Sha1Update(THashContext& context, const void* message, uint32_t length) {
  if (length == 0) return;
  AddToBitCount(context, length);
  auto bytes = static_cast<const uint8_t*>(message);
  // Input first tops up a partly filled buffer; if it still falls short of a block, the bytes just
  // wait.
  if (context.Index > 0) {
    const uint32_t taken = std::min(length, kSha1BlockLen - context.Index);
    std::memcpy(context.Buffer.data() + context.Index, bytes, taken);
    context.Index += taken;
    bytes += taken;
    length -= taken;
    if (context.Index < kSha1BlockLen) return;
    Sha1Compress(context.Hash, context.Buffer.data(), 1);
    context.Index = 0;
  }
  const uint32_t whole = length / kSha1BlockLen;
  // Whole blocks are compressed from the caller's bytes without copying; only the remainder, under
  // one block, is kept.
  Sha1Compress(context.Hash, bytes, whole);
  context.Index = length % kSha1BlockLen;
  std::memcpy(context.Buffer.data(), bytes + whole * kSha1BlockLen, context.Index);
}

void Sha1Final(THashContext& context, THashDigest& digest) {
  // FIPS 180-4 section 5.1.1: 0x80, zeros, then the 64-bit big-endian bit length.
  const uint64_t bits = BitCount(context);
  uint8_t* buffer = context.Buffer.data();
  buffer[context.Index++] = 0x80;
  // The length needs the last 8 bytes. With 56 bytes waiting, the 0x80 makes 57, so a block of
  // padding is compressed first and the length goes in a second one; with 55, one block holds
  // everything.
  if (context.Index > kLengthOffset) {
    std::memset(buffer + context.Index, 0, kSha1BlockLen - context.Index);
    Sha1Compress(context.Hash, buffer, 1);
    context.Index = 0;
  }
  std::memset(buffer + context.Index, 0, kLengthOffset - context.Index);
  StoreBigEndian(buffer + kLengthOffset, bits);
  Sha1Compress(context.Hash, buffer, 1);

  digest.fill(0);
  for (int i = 0; i < 5; ++i) StoreBigEndian(digest.data() + 4 * i, context.Hash[i]);
  // After the wipe, the context must be passed to Sha1Init before another use.
  SecureWipe(context);
}
