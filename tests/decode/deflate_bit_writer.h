// Hand-made deflate data (RFC 1951) for tests that need blocks no compressor writes: reserved
// block types, symbols outside the alphabets, incomplete or oversubscribed codes.
//
//   DeflateBitWriter w;
//   w.Bits(1, 1).Bits(1, 2);                 // final block, fixed codes
//   w.Code(0b0000001, 7);                    // length symbol 257, Huffman code written MSB first
//   std::string data = w.Bytes();
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

class DeflateBitWriter {
 public:
  // A value of n bits, least significant bit first (header fields, extra bits).
  DeflateBitWriter& Bits(uint32_t value, int n) {
    for (int i = 0; i < n; ++i) Bit((value >> i) & 1);
    return *this;
  }
  // A Huffman code of n bits, most significant bit first.
  DeflateBitWriter& Code(uint32_t code, int n) {
    for (int i = n - 1; i >= 0; --i) Bit((code >> i) & 1);
    return *this;
  }
  std::string Bytes() const { return bytes_; }

 private:
  void Bit(uint32_t b) {
    if (used_ % 8 == 0) bytes_ += '\0';
    bytes_.back() = static_cast<char>(bytes_.back() | (b << (used_ % 8)));
    ++used_;
  }

  std::string bytes_;
  int used_ = 0;
};

// Canonical Huffman codes for the given code lengths (RFC 1951 section 3.2.2); 0 means unused.
inline std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  std::vector<uint32_t> count(16), next(16), codes(lengths.size());
  for (int n : lengths) ++count[n];
  count[0] = 0;
  for (int bits = 1, code = 0; bits < 16; ++bits) next[bits] = code = (code + count[bits - 1]) << 1;
  for (size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
  return codes;
}

// The header of a final dynamic block with these literal/length and distance code lengths (each
// at most 15), sent with a code-length code of 4 bits for each of the lengths 0..15.
inline void DynamicBlockHeader(DeflateBitWriter& w, const std::vector<int>& litLengths,
                               const std::vector<int>& distLengths) {
  w.Bits(1, 1).Bits(2, 2);
  w.Bits(static_cast<uint32_t>(litLengths.size() - 257), 5).Bits(static_cast<uint32_t>(distLengths.size() - 1), 5);
  w.Bits(19 - 4, 4);
  static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (int symbol : kOrder) w.Bits(symbol < 16 ? 4 : 0, 3);
  for (int n : litLengths) w.Code(static_cast<uint32_t>(n), 4);
  for (int n : distLengths) w.Code(static_cast<uint32_t>(n), 4);
}

}  // namespace test
