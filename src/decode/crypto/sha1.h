// SHA-1 (FIPS 180-4) in the descriptor family: a 64-byte block, a 20-byte big-endian digest.
#pragma once
#include <cstdint>

#include "decode/crypto/hash_desc.h"

constexpr int kSha1AlgNum = 3;
constexpr uint16_t kSha1BlockLen = 64;
constexpr uint16_t kSha1DigestLen = 20;

const THashDesc& Sha1Descriptor();

void Sha1Init(THashContext& context);
void Sha1Update(THashContext& context, const void* message, uint32_t length);
// Writes the digest and wipes the whole context.
void Sha1Final(THashContext& context, THashDigest& digest);
