// The descriptor-based hash layer: a hash algorithm is a record of sizes, identity and three
// functions over a context large enough for any member of the family.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

using THashBuffer = std::array<uint8_t, 128>;
// A finished hash writes DigestLen bytes at the front and zeros the rest.
using THashDigest = std::array<uint8_t, 64>;

struct THashContext {
  uint32_t Hash[16];  // chaining words; SHA-1 uses the first five
  uint32_t MLen[4];   // message length; SHA-1 keeps a 64-bit bit count in the first two (low word first)
  THashBuffer Buffer;
  uint32_t Index;  // bytes waiting in Buffer
};

using THashInit = void (*)(THashContext& context);
using THashFinal = void (*)(THashContext& context, THashDigest& digest);
using THashUpdate = void (*)(THashContext& context, const void* message, uint32_t length);

constexpr uint16_t kHashDescSignature = 0x3D7A;
constexpr uint16_t kHashDescSize = 80;  // the size the descriptor format declares for itself
constexpr int32_t kHashDescVersion = 0x00010003;
constexpr size_t kHashMaxNameLength = 19;

struct THashDesc {
  uint16_t Signature;
  uint16_t DescSize;
  int32_t DescVersion;
  uint16_t BlockLen;
  uint16_t DigestLen;
  THashInit Init;
  THashFinal Final;
  THashUpdate Update;
  int32_t AlgNum;
  std::string_view Name;  // at most kHashMaxNameLength characters
  const int32_t* OID;
  uint16_t OIDLen;
  std::array<uint8_t, 26> Reserved;
};
