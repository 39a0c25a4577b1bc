/*
 * Checks HMAC over the SHA-1 descriptor through a helper that runs HmacStart, two HmacAdd calls
 * cut at a chosen split, and HmacFinish, and then keeps the first kSha1DigestLen bytes. Fixed key
 * and data cases are compared with known hex MACs. With the oracle built in, random keys, messages
 * and splits are compared with OpenSSL. A last test shows that a null descriptor leaves the
 * caller's digest buffer untouched and the context reading as all zero bytes.
 */
#include "decode/crypto/hmac.h"

#include <algorithm>

#include "crypto_test_support.h"
#include "decode/crypto/sha1.h"
#if ZIP_OPENSSL_ORACLE
#include "openssl_oracle.h"
#endif

namespace {

// Feeding the message as two adds cut at split shows that the MAC does not depend on how the data
// is divided. A split of 0 or message.size() makes one of the adds empty. The key length is cast
// to uint16_t, which holds every key length used here (at most 200).
Bytes HmacSha1(const Bytes& key, const Bytes& message, size_t split) {
  THMAC_Context ctx;
  HmacStart(ctx, &Sha1Descriptor(), key.data(), static_cast<uint16_t>(key.size()));
  HmacAdd(ctx, message.data(), static_cast<uint32_t>(split));
  HmacAdd(ctx, message.data() + split, static_cast<uint32_t>(message.size() - split));
  THashDigest mac;
  HmacFinish(ctx, mac);
  // Only the first kSha1DigestLen bytes of the THashDigest hold the MAC, so only those are
  // returned.
  return Bytes(mac.begin(), mac.begin() + kSha1DigestLen);
}

struct Rfc2202Case {
  Bytes key;
  Bytes data;
  const char* mac;
};

class HmacTest : public CryptoPathTest {};

TEST_P(HmacTest, GivesTheRfc2202Results) {
  const Rfc2202Case cases[] = {
      {Bytes(20, 0x0b), AsBytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
      {AsBytes("Jefe"), AsBytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {Bytes(20, 0xaa), Bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
       "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {Bytes(20, 0x0c), AsBytes("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {Bytes(80, 0xaa), AsBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {Bytes(80, 0xaa), AsBytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case is split at half its data. For example, the 50-byte data is added as 25 then 25
    // bytes.
    const Bytes mac = HmacSha1(cases[i].key, cases[i].data, cases[i].data.size() / 2);
    EXPECT_EQ(ToHex(mac.data(), mac.size()), cases[i].mac) << "RFC 2202 case " << i + 1;
  }
}

#if ZIP_OPENSSL_ORACLE
// 64 bytes is the block length: used as it is; 65 and 200 are hashed first.
TEST_P(HmacTest, MatchesOpenSslAcrossKeyLengthsAndSplits) {
  // The fixed seed gives the same keys, messages and splits on every run.
  std::mt19937 random(2);
  for (size_t keyLength : {0, 1, 20, 63, 64, 65, 200}) {
    for (int i = 0; i < 400; ++i) {
      const Bytes key = RandomBytes(random, keyLength);
      const Bytes message = RandomBytes(random, RandomUpTo(random, 400));
      const size_t split = RandomUpTo(random, message.size());
      ASSERT_EQ(HmacSha1(key, message, split), OpenSslHmacSha1(key, message)) << "key " << keyLength << " message " << message.size();
    }
  }
}
#endif

INSTANTIATE_FOR_BOTH_CRYPTO_PATHS(HmacTest);

// The 0xAB fill in mac must survive HmacFinish, so no call wrote to it. The context must read as
// zero bytes afterwards.
TEST(Hmac, NullDescriptorMakesEveryCallDoNothing) {
  THMAC_Context ctx;
  HmacStart(ctx, nullptr, "key", 3);
  HmacAdd(ctx, "message", 7);
  THashDigest mac;
  mac.fill(0xAB);
  HmacFinish(ctx, mac);
  EXPECT_TRUE(std::all_of(mac.begin(), mac.end(), [](uint8_t b) { return b == 0xAB; }));
  const auto* raw = reinterpret_cast<const uint8_t*>(&ctx);
  EXPECT_TRUE(std::all_of(raw, raw + sizeof ctx, [](uint8_t b) { return b == 0; }));
}

}  // namespace
