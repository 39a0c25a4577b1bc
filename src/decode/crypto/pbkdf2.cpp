#include "decode/crypto/pbkdf2.h"

#include <algorithm>
#include <cstring>

#include "decode/crypto/byte_order.h"
#include "decode/crypto/hmac.h"
#include "decode/crypto/secure_wipe.h"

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

}  // namespace

int DeriveBytesPbkdf2(const THashDesc* desc, const void* password, uint16_t pwLen, const void* salt,
                      uint16_t saltLen, int iterations, void* dk, uint16_t dkLen) {
  if (desc == nullptr) return kPbkdf2NoDescriptor;
  if (desc->DigestLen == 0) return kPbkdf2NoDigest;
  const KeyedHmac prf(desc, password, pwLen);
  auto out = static_cast<uint8_t*>(dk);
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
