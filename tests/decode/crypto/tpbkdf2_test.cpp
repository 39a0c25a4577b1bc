/*
 * Tests the TPBKDF2 key generator. With the oracle built in, keys made from a given salt, from a
 * random salt of a requested size and from a password longer than 32768 bytes are compared with
 * OpenSSL's PBKDF2-HMAC-SHA1. Without the oracle, one test shows a salt longer than 65535 bytes
 * being cut to 0xFFFF.
 */
#include "decode/crypto/tpbkdf2.h"

#include "crypto_test_support.h"
#if ZIP_OPENSSL_ORACLE
#include "openssl_oracle.h"
#endif

namespace {

#if ZIP_OPENSSL_ORACLE
// The SecureBytes key is copied into plain Bytes so it compares directly with the oracle result.
Bytes KeyOf(const TPBKDF2& generator, uint16_t length) {
  const SecureBytes key = generator.GetKeyBytes(length);
  return Bytes(key.begin(), key.end());
}

TEST(TPBKDF2, DerivesPbkdf2HmacSha1OfPasswordAndGivenSalt) {
  const Bytes salt = FromHex("0102030405060708090a0b0c0d0e0f10");
  const TPBKDF2 generator("secret", salt, 1000);
  EXPECT_EQ(generator.IterationCount(), 1000);
  EXPECT_EQ(generator.GetSaltValue(), salt);
  EXPECT_EQ(KeyOf(generator, 66), OpenSslPbkdf2Sha1(AsBytes("secret"), salt, 1000, 66));
  EXPECT_EQ(KeyOf(TPBKDF2("", salt, 1000), 34), OpenSslPbkdf2Sha1({}, salt, 1000, 34));
}

TEST(TPBKDF2, DrawsAFreshRandomSaltOfTheAskedSize) {
  const TPBKDF2 first("secret", 16, 1000), second("secret", 16, 1000);
  ASSERT_EQ(first.GetSaltValue().size(), 16u);
  // Two generators made with the same arguments must still draw different salts. The key check
  // then uses the first generator's own salt.
  EXPECT_NE(first.GetSaltValue(), second.GetSaltValue());
  EXPECT_EQ(KeyOf(first, 34), OpenSslPbkdf2Sha1(AsBytes("secret"), first.GetSaltValue(), 1000, 34));
}

TEST(TPBKDF2, UsesAtMostTheFirst32768PasswordBytes) {
  std::mt19937 random(4);
  const Bytes password = RandomBytes(random, 40000);
  const Bytes salt = FromHex("0001020304050607");
  const TPBKDF2 generator(AnsiString(password.begin(), password.end()), salt, 2);
  // The expected key comes from only the first 32768 of the 40000 password bytes.
  const Bytes limited(password.begin(), password.begin() + 32768);
  EXPECT_EQ(KeyOf(generator, 20), OpenSslPbkdf2Sha1(limited, salt, 2, 20));
}
#endif

TEST(TPBKDF2, CutsASaltBeyondTheSixteenBitLength) {
  const Bytes salt(70000, 0x5A);
  // 70000 is above 0xFFFF (65535), so only 65535 salt bytes are kept.
  EXPECT_EQ(TPBKDF2("pw", salt, 1).GetSaltValue().size(), 0xFFFFu);
}

}  // namespace
