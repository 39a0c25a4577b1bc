// The AES S-boxes and round tables (FIPS 197), computed at compile time.
//
// Words hold a state column with row 0 in the lowest byte, so on little-endian hosts a word
// array has the byte layout of FIPS 197 and of the processor's AES instructions. Te_r[x] is the
// column that MixColumns makes from S[x] in row r; Td_r[x] the one InvMixColumns makes from
// InvS[x]. Te_r and Td_r are Te_0 and Td_0 rotated by r bytes.
#pragma once
#include <array>
#include <bit>
#include <cstdint>

namespace aes {

constexpr uint8_t Times2(uint8_t x) { return static_cast<uint8_t>(x << 1 ^ (x & 0x80 ? 0x1B : 0)); }

constexpr uint8_t Multiply(uint8_t x, uint8_t y) {
  uint8_t product = 0;
  for (; y != 0; y >>= 1, x = Times2(x)) {
    if (y & 1) product ^= x;
  }
  return product;
}

constexpr uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>(x << n | x >> (8 - n)); }

// Walks the multiplicative group with generator 3 and its inverse in step, so q = p^-1, then
// applies the affine map of FIPS 197 section 5.1.1.
constexpr std::array<uint8_t, 256> MakeSBox() {
  std::array<uint8_t, 256> box{};
  uint8_t p = 1, q = 1;
  do {
    p = static_cast<uint8_t>(p ^ Times2(p));
    q ^= static_cast<uint8_t>(q << 1);
    q ^= static_cast<uint8_t>(q << 2);
    q ^= static_cast<uint8_t>(q << 4);
    if (q & 0x80) q ^= 0x09;
    box[p] = static_cast<uint8_t>(q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63);
  } while (p != 1);
  box[0] = 0x63;
  return box;
}

constexpr std::array<uint8_t, 256> Invert(const std::array<uint8_t, 256>& box) {
  std::array<uint8_t, 256> inverse{};
  for (int x = 0; x < 256; ++x) inverse[box[x]] = static_cast<uint8_t>(x);
  return inverse;
}

constexpr uint32_t Column(uint8_t row0, uint8_t row1, uint8_t row2, uint8_t row3) {
  return row0 | uint32_t{row1} << 8 | uint32_t{row2} << 16 | uint32_t{row3} << 24;
}

inline constexpr std::array<uint8_t, 256> kSBox = MakeSBox();
inline constexpr std::array<uint8_t, 256> kInvSBox = Invert(kSBox);

using Table = std::array<uint32_t, 256>;

constexpr Table MakeEncryptionTable(int row) {
  Table table{};
  for (int x = 0; x < 256; ++x) {
    const uint8_t s = kSBox[x];
    table[x] = std::rotl(Column(Multiply(s, 2), s, s, Multiply(s, 3)), 8 * row);
  }
  return table;
}

constexpr Table MakeDecryptionTable(int row) {
  Table table{};
  for (int x = 0; x < 256; ++x) {
    const uint8_t s = kInvSBox[x];
    table[x] = std::rotl(Column(Multiply(s, 14), Multiply(s, 9), Multiply(s, 13), Multiply(s, 11)), 8 * row);
  }
  return table;
}

inline constexpr std::array<Table, 4> kTe = {MakeEncryptionTable(0), MakeEncryptionTable(1), MakeEncryptionTable(2),
                                             MakeEncryptionTable(3)};
inline constexpr std::array<Table, 4> kTd = {MakeDecryptionTable(0), MakeDecryptionTable(1), MakeDecryptionTable(2),
                                             MakeDecryptionTable(3)};

constexpr uint8_t Byte(uint32_t word, int row) { return static_cast<uint8_t>(word >> 8 * row); }

static_assert(kSBox[0x00] == 0x63 && kSBox[0x01] == 0x7C && kSBox[0x53] == 0xED);
static_assert(kInvSBox[0x63] == 0x00);

}  // namespace aes
