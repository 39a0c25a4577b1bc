// HMAC (RFC 2104) over any registered hash descriptor. A context lives from HmacStart to
// HmacFinish; the finish wipes the hash state, so a context must be started again before reuse.
// A null descriptor leaves the context empty and makes every call do nothing.
#pragma once
#include <cstdint>

#include "decode/crypto/hash_desc.h"

struct THMAC_Context {
  THashContext HashCtx;
  THashBuffer PadBlock;  // the key block combined with the inner pad
  const THashDesc* Desc;
};

void HmacStart(THMAC_Context& ctx, const THashDesc* desc, const void* key, uint16_t keyLen);
void HmacAdd(THMAC_Context& ctx, const void* msg, uint32_t len);
void HmacFinish(THMAC_Context& ctx, THashDigest& mac);

// The outer hash keyed with the outer pad; turns ctx's PadBlock from the inner pad into the
// outer pad. Derivations that reuse one key start from this state instead of rehashing the pad.
void HmacStartOuter(THMAC_Context& ctx, THashContext& outer);
