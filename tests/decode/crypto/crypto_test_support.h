// Shared by the crypto suites: hex helpers, seeded random inputs, and a fixture that runs a test
// once on the portable code and once with the processor's instructions allowed.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "decode/crypto/cpu_features.h"

using Bytes = std::vector<uint8_t>;

inline Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  // Digits are read in pairs, and an odd last digit is ignored. A pair that starts with a non-hex
  // character makes std::stoi throw.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

inline std::string ToHex(const uint8_t* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < size; ++i) {
    // The high nibble is written first, in lowercase, so 0xA5 becomes "a5".
    hex += digits[data[i] >> 4];
    hex += digits[data[i] & 15];
  }
  return hex;
}

inline Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes RandomBytes(std::mt19937& random, size_t size) {
  Bytes bytes(size);
  // Each byte keeps only the low 8 bits of a 32-bit draw.
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Both ends are included: RandomUpTo(r, 2) returns 0, 1 or 2.
inline size_t RandomUpTo(std::mt19937& random, size_t limit) { return std::uniform_int_distribution<size_t>(0, limit)(random); }

enum class CryptoPath { Portable, Accelerated };

class CryptoPathTest : public ::testing::TestWithParam<CryptoPath> {
 protected:
  void SetUp() override { SetCryptoAccelerationEnabled(GetParam() == CryptoPath::Accelerated); }
  // Acceleration is switched back on after each test, so later tests never inherit the portable
  // setting.
  void TearDown() override { SetCryptoAccelerationEnabled(true); }
};

inline std::string CryptoPathName(const ::testing::TestParamInfo<CryptoPath>& info) {
  return info.param == CryptoPath::Portable ? "Portable" : "Accelerated";
}

// Each suite gets two instances named Portable and Accelerated, so a failure shows which path it
// ran on.
#define INSTANTIATE_FOR_BOTH_CRYPTO_PATHS(Suite)                                                                \
  INSTANTIATE_TEST_SUITE_P(Paths, Suite, ::testing::Values(CryptoPath::Portable, CryptoPath::Accelerated), \
                           CryptoPathName)
