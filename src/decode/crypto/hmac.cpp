/*
 * Builds HMAC from a hash descriptor's three functions. PadBlock first holds the zero-padded key
 * xor 0x36, and is later turned in place into the outer-pad block, so each started context
 * supports one outer step.
 */
#include "decode/crypto/hmac.h"

#include <cstring>

#include "decode/crypto/secure_wipe.h"

namespace {

constexpr uint8_t kInnerPad = 0x36;
// inner pad xor outer pad (0x5C): applying it to the inner-padded key yields the outer one.
constexpr uint8_t kInnerToOuterPad = 0x36 ^ 0x5C;

void XorPad(THashBuffer& block, uint16_t length, uint8_t pad) {
  for (uint16_t i = 0; i < length; ++i) block[i] ^= pad;
}

}  // namespace

void HmacStart(THMAC_Context& ctx, const THashDesc* desc, const void* key, uint16_t keyLen) {
  // The wipe also zeroes PadBlock, giving the key its zero padding up to BlockLen.
  SecureWipe(ctx);
  ctx.Desc = desc;
  if (desc == nullptr) return;
  // A key longer than the hash block is replaced by its digest: a 100-byte key under SHA-1 becomes
  // 20 bytes.
  if (keyLen > desc->BlockLen) {
    THashDigest digest;
    desc->Init(ctx.HashCtx);
    desc->Update(ctx.HashCtx, key, keyLen);
    desc->Final(ctx.HashCtx, digest);
    std::memcpy(ctx.PadBlock.data(), digest.data(), desc->DigestLen);
    SecureWipe(digest);
  } else if (keyLen > 0) {
    std::memcpy(ctx.PadBlock.data(), key, keyLen);
  }
  XorPad(ctx.PadBlock, desc->BlockLen, kInnerPad);
  desc->Init(ctx.HashCtx);
  desc->Update(ctx.HashCtx, ctx.PadBlock.data(), desc->BlockLen);
}

void HmacAdd(THMAC_Context& ctx, const void* msg, uint32_t len) {
  if (ctx.Desc != nullptr) ctx.Desc->Update(ctx.HashCtx, msg, len);
}

void HmacStartOuter(THMAC_Context& ctx, THashContext& outer) {
  XorPad(ctx.PadBlock, ctx.Desc->BlockLen, kInnerToOuterPad);
  ctx.Desc->Init(outer);
  ctx.Desc->Update(outer, ctx.PadBlock.data(), ctx.Desc->BlockLen);
}

void HmacFinish(THMAC_Context& ctx, THashDigest& mac) {
  if (ctx.Desc == nullptr) return;
  ctx.Desc->Final(ctx.HashCtx, mac);
  // The inner state is no longer needed, so HashCtx is reused for the outer hash.
  HmacStartOuter(ctx, ctx.HashCtx);
  ctx.Desc->Update(ctx.HashCtx, mac.data(), ctx.Desc->DigestLen);
  ctx.Desc->Final(ctx.HashCtx, mac);
  SecureWipe(ctx.PadBlock);
}
