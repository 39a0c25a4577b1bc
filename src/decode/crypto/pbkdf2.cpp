#include "decode/crypto/pbkdf2.h"

#include <algorithm>
#include <cstring>

#include "decode/crypto/byte_order.h"
#include "decode/crypto/hmac.h"
#include "decode/crypto/secure_wipe.h"
#include "decode/crypto/sha1.h"
#include "decode/crypto/sha1_compress.h"

namespace {

// HMAC keyed once: the hash states after the inner and the outer pad block. Each PRF call then
// costs two compressions instead of four.
class KeyedHmac {
 public:
  KeyedHmac(const THashDesc* desc, const void* key, uint16_t keyLen) : desc_(desc) {
    THMAC_Context keyed;
    HmacStart(keyed, desc, key, keyLen);
    inner_ = keyed.HashCtx;
    HmacStartOuter(keyed, outer_);
    SecureWipe(keyed);
  }
  ~KeyedHmac() {
    SecureWipe(inner_);
    SecureWipe(outer_);
  }
  KeyedHmac(const KeyedHmac&) = delete;
  KeyedHmac& operator=(const KeyedHmac&) = delete;

  uint16_t DigestLen() const { return desc_->DigestLen; }
  bool IsSha1() const { return desc_ == &Sha1Descriptor(); }
  const THashContext& Inner() const { return inner_; }
  const THashContext& Outer() const { return outer_; }

  // mac := HMAC(first || second).
  void Compute(const void* first, uint32_t firstLen, const void* second, uint32_t secondLen, THashDigest& mac) const {
    THashContext context = inner_;
    desc_->Update(context, first, firstLen);
    desc_->Update(context, second, secondLen);
    desc_->Final(context, mac);
    context = outer_;
    desc_->Update(context, mac.data(), desc_->DigestLen);
    desc_->Final(context, mac);
  }

 private:
  const THashDesc* desc_;
  THashContext inner_;
  THashContext outer_;
};

// T_i = U_1 xor ... xor U_c with U_1 = PRF(salt || INT(i)) and U_j = PRF(U_{j-1}).
void DeriveBlock(const KeyedHmac& prf, const void* salt, uint16_t saltLen, uint32_t index, int iterations,
                 THashDigest& block) {
  block.fill(0);
  if (iterations <= 0) return;
  uint8_t bigEndianIndex[4];
  StoreBigEndian(bigEndianIndex, index);
  THashDigest u;
  prf.Compute(salt, saltLen, bigEndianIndex, 4, u);
  for (int j = 1;; ++j) {
    for (size_t k = 0; k < block.size(); ++k) block[k] ^= u[k];
    if (j == iterations) break;
    prf.Compute(u.data(), prf.DigestLen(), nullptr, 0, u);
  }
  SecureWipe(u);
}

// The same blocks for HMAC-SHA-1, faster. After U_1, each message is the 20-byte previous U, and
// with its padding (FIPS 180-4 section 5.1.1) it fills one block after the keyed pad block: each
// hash is one compression from the keyed state, with no buffering, padding or wiping of a whole
// context. Up to kSha1Lanes blocks run in lockstep; their chains are independent, so the
// processor overlaps one block's compressions with the next one's.
constexpr int kSha1Lanes = 4;

void DeriveSha1Lanes(const KeyedHmac& prf, const void* salt, uint16_t saltLen, uint32_t firstIndex, int lanes,
                     int iterations, uint8_t (&t)[kSha1Lanes][kSha1DigestLen]) {
  uint8_t message[kSha1Lanes][kSha1BlockLen] = {};
  uint32_t state[kSha1Lanes][5];
  for (int lane = 0; lane < lanes; ++lane) {
    uint8_t bigEndianIndex[4];
    StoreBigEndian(bigEndianIndex, firstIndex + lane);
    THashDigest u;
    prf.Compute(salt, saltLen, bigEndianIndex, 4, u);
    std::memcpy(message[lane], u.data(), kSha1DigestLen);
    std::memcpy(t[lane], u.data(), kSha1DigestLen);
    SecureWipe(u);
    message[lane][kSha1DigestLen] = 0x80;
    StoreBigEndian<uint64_t>(message[lane] + kSha1BlockLen - 8, (kSha1BlockLen + kSha1DigestLen) * 8);
  }
  for (int j = 1; j < iterations; ++j) {
    for (const THashContext* keyed : {&prf.Inner(), &prf.Outer()}) {
      for (int lane = 0; lane < lanes; ++lane) {
        std::memcpy(state[lane], keyed->Hash, sizeof state[lane]);
        Sha1Compress(state[lane], message[lane], 1);
        for (int w = 0; w < 5; ++w) StoreBigEndian(message[lane] + 4 * w, state[lane][w]);
      }
    }
    for (int lane = 0; lane < lanes; ++lane) {
      for (int k = 0; k < kSha1DigestLen; ++k) t[lane][k] ^= message[lane][k];
    }
  }
  SecureWipe(message);
  SecureWipe(state);
}

void DeriveSha1(const KeyedHmac& prf, const void* salt, uint16_t saltLen, int iterations, uint8_t* out,
                uint16_t dkLen) {
  uint8_t t[kSha1Lanes][kSha1DigestLen];
  for (uint32_t index = 1, done = 0; done < dkLen; index += kSha1Lanes) {
    const int lanes = static_cast<int>(std::min<uint32_t>(kSha1Lanes, (dkLen - done + kSha1DigestLen - 1) / kSha1DigestLen));
    DeriveSha1Lanes(prf, salt, saltLen, index, lanes, iterations, t);
    for (int lane = 0; lane < lanes; ++lane) {
      const uint32_t taken = std::min<uint32_t>(kSha1DigestLen, dkLen - done);
      std::memcpy(out + done, t[lane], taken);
      done += taken;
    }
  }
  SecureWipe(t);
}

}  // namespace

int DeriveBytesPbkdf2(const THashDesc* desc, const void* password, uint16_t pwLen, const void* salt,
                      uint16_t saltLen, int iterations, void* dk, uint16_t dkLen) {
  if (desc == nullptr) return kPbkdf2NoDescriptor;
  if (desc->DigestLen == 0) return kPbkdf2NoDigest;
  const KeyedHmac prf(desc, password, pwLen);
  auto out = static_cast<uint8_t*>(dk);
  if (prf.IsSha1() && iterations > 0) {
    DeriveSha1(prf, salt, saltLen, iterations, out, dkLen);
    return kPbkdf2Ok;
  }
  THashDigest block;
  for (uint32_t index = 1, done = 0; done < dkLen; ++index) {
    DeriveBlock(prf, salt, saltLen, index, iterations, block);
    const uint32_t taken = std::min<uint32_t>(desc->DigestLen, dkLen - done);
    std::memcpy(out + done, block.data(), taken);
    done += taken;
  }
  SecureWipe(block);
  return kPbkdf2Ok;
}
