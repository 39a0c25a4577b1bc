// CRC-32 of ZIP (reflected, polynomial 0xEDB88320, as in ISO-HDLC), one step at a time.
//
//   uint32_t crc = 0xFFFFFFFF;
//   crc = UpdateCRC32(crc, data, size);    // any number of times
//   bool ok = ~crc == entry.CentralDir.crc32;
//
// The step applies no inversion: callers start with 0xFFFFFFFF and invert the result.
#pragma once
#include <array>
#include <cstdint>

uint32_t UpdateCRC32(uint32_t Crc, const void* Buffer, int64_t Count);

namespace crc32_detail {
constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
}  // namespace crc32_detail

inline constexpr std::array<uint32_t, 256> kCrc32Table = crc32_detail::MakeTable();

// The table step for one byte, as the PKZIP classic key schedule uses it (APPNOTE 6.1.5).
constexpr uint32_t UpdateCRC32Byte(uint32_t Crc, uint8_t b) { return kCrc32Table[(Crc ^ b) & 0xFF] ^ (Crc >> 8); }
