#include "decode/crc32.h"

#include <gtest/gtest.h>

#include <string>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include "support/zip_builder.h"

namespace {

uint32_t Finished(const std::string& data) { return ~UpdateCRC32(0xFFFFFFFF, data.data(), data.size()); }

TEST(UpdateCRC32, CheckValueOfTheZipCrc) {
  EXPECT_EQ(Finished("123456789"), 0xCBF43926u);  // the catalogued check value of CRC-32/ISO-HDLC
  EXPECT_EQ(Finished(""), 0u);
}

TEST(UpdateCRC32, StepsInAnyPiecesGiveTheSameResultAsTheBitwiseReference) {
  std::string data;
  for (int i = 0; i < 100003; ++i) data += static_cast<char>(i * 7919 >> 3);
  uint32_t crc = 0xFFFFFFFF;
  for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 + 1)
    crc = UpdateCRC32(crc, data.data() + at, std::min(piece, data.size() - at));
  EXPECT_EQ(~crc, test::Crc32(data));
}

// Short lengths and odd alignments exercise the tail after the 16-byte folding steps.
TEST(UpdateCRC32, EveryLengthAndAlignmentAgreesWithTheReference) {
  std::string data;
  for (int i = 0; i < 700; ++i) data += static_cast<char>(i * 131 + (i >> 3));
  for (size_t start : {0, 1, 7, 15})
    for (size_t length = 0; start + length <= data.size(); ++length) {
      std::string piece = data.substr(start, length);
      ASSERT_EQ(Finished(piece), test::Crc32(piece)) << start << " " << length;
    }
}

TEST(UpdateCRC32, ByteStepAgreesWithTheBufferStep) {
  for (uint32_t crc : {0u, 0xFFFFFFFFu, 0x12345678u})
    for (int b : {0, 0x5A, 0xFF}) {
      uint8_t byte = static_cast<uint8_t>(b);
      EXPECT_EQ(UpdateCRC32Byte(crc, byte), UpdateCRC32(crc, &byte, 1));
    }
}

#if defined(__x86_64__)
// XGETBV with ECX = 1 reports which register states are in use; it needs OSXSAVE and CPUID
// leaf 0Dh sub-leaf 1, EAX bit 2.
bool CanReadStatesInUse() {
  unsigned eax, ebx, ecx, edx;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & (1u << 27)) || !(ecx & (1u << 28))) return false;
  return __get_cpuid_count(0x0D, 1, &eax, &ebx, &ecx, &edx) && (eax & (1u << 2));
}

// Bit 2: the upper halves of ymm0-15; bit 6: the upper halves of zmm0-15.
uint64_t UpperVectorHalvesInUse() {
  uint32_t low, high;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return ((uint64_t{high} << 32) | low) & ((1u << 2) | (1u << 6));
}

__attribute__((target("avx"))) void ClearUpperVectorHalves() { _mm256_zeroupper(); }

// ISA-L's AVX-512 folding returned with the upper halves in use, and every legacy-encoded SSE
// instruction after it paid for that: the SHA-1 key derivation of the next AES entry ran about
// 2.5 times slower.
TEST(UpdateCRC32, LeavesNoUpperVectorHalvesInUseToSlowLaterSseCode) {
  if (!CanReadStatesInUse()) GTEST_SKIP() << "the processor cannot report the register states in use";
  const std::string data(64 * 1024, 'z');
  ClearUpperVectorHalves();
  UpdateCRC32(0xFFFFFFFF, data.data(), data.size());
  const uint64_t inUse = UpperVectorHalvesInUse();
  EXPECT_EQ(inUse, 0u);
}
#endif

}  // namespace
