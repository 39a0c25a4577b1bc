/*
 * Checks that MacEqual accepts identical buffers, rejects a change at any single byte position,
 * and treats length 0 as equal even with a null pointer.
 */
#include "decode/crypto/mac_compare.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(MacCompare, EqualOnlyWhenEveryByteMatches) {
  const std::array<uint8_t, 10> code = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_TRUE(MacEqual(code.data(), code.data(), code.size()));
  for (size_t i = 0; i < code.size(); ++i) {
    auto altered = code;
    altered[i] ^= 0x80;
    EXPECT_FALSE(MacEqual(code.data(), altered.data(), code.size())) << i;
  }
  EXPECT_TRUE(MacEqual(code.data(), nullptr, 0));
}

}  // namespace
