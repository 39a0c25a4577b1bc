/*
 * Tests DeriveBytesPbkdf2 with the SHA-1 descriptor through Derive, which prefills the output,
 * expects kPbkdf2Ok and returns the key. Known password, salt and iteration cases, including
 * embedded zero bytes, are checked against hex results. With the oracle built in, random inputs
 * are compared with OpenSSL for several key lengths. Plain tests cover non-positive iteration
 * counts and the refusal codes for a missing descriptor or a zero digest length.
 */
#include "decode/crypto/pbkdf2.h"

#include <algorithm>

#include "crypto_test_support.h"
#include "decode/crypto/sha1.h"
#if ZIP_OPENSSL_ORACLE
#include "openssl_oracle.h"
#endif

namespace {

Bytes Derive(const Bytes& password, const Bytes& salt, int iterations, size_t length) {
  // The 0xCC fill makes unwritten bytes visible: a result of all zeros has to overwrite every one
  // of them.
  Bytes key(length, 0xCC);
  EXPECT_EQ(DeriveBytesPbkdf2(&Sha1Descriptor(), password.data(), static_cast<uint16_t>(password.size()), salt.data(),
                              static_cast<uint16_t>(salt.size()), iterations, key.data(), static_cast<uint16_t>(length)),
            kPbkdf2Ok);
  return key;
}

struct Rfc6070Case {
  Bytes password;
  Bytes salt;
  int iterations;
  const char* key;
};

class Pbkdf2Test : public CryptoPathTest {};

// RFC 6070 without its 16,777,216-iteration case, which adds only run time.
TEST_P(Pbkdf2Test, GivesTheRfc6070Results) {
  using namespace std::string_view_literals;
  const Rfc6070Case cases[] = {
      {AsBytes("password"), AsBytes("salt"), 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {AsBytes("password"), AsBytes("salt"), 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {AsBytes("password"), AsBytes("salt"), 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {AsBytes("passwordPASSWORDpassword"), AsBytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {AsBytes("pass\0word"sv), AsBytes("sa\0lt"sv), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Rfc6070Case& c = cases[i];
    // The key length comes from the expected hex: 40 digits ask for 20 bytes, 50 for 25 and 32 for
    // 16.
    const Bytes key = Derive(c.password, c.salt, c.iterations, std::string_view(c.key).size() / 2);
    EXPECT_EQ(ToHex(key.data(), key.size()), c.key) << "RFC 6070 case " << i + 1;
  }
}

#if ZIP_OPENSSL_ORACLE
// 34, 50 and 66 bytes are the WinZip AES-128/192/256 lengths: 2, 3 and 4 blocks, the last cut.
TEST_P(Pbkdf2Test, MatchesOpenSslForTheWinZipKeyLengths) {
  std::mt19937 random(3);
  for (size_t length : {34, 50, 66, 1, 20, 21, 100}) {
    for (int i = 0; i < 150; ++i) {
      // The first 10 rounds cap the password length at 0. Later rounds allow up to 100 bytes.
      const Bytes password = RandomBytes(random, RandomUpTo(random, i < 10 ? 0 : 100));
      const Bytes salt = RandomBytes(random, 8 + 4 * RandomUpTo(random, 2));
      // The first 3 rounds use 1000 iterations. The rest use 1 plus a random value up to 40.
      const int iterations = i < 3 ? 1000 : 1 + static_cast<int>(RandomUpTo(random, 40));
      ASSERT_EQ(Derive(password, salt, iterations, length), OpenSslPbkdf2Sha1(password, salt, iterations, length))
          << "length " << length << " password " << password.size() << " iterations " << iterations;
    }
  }
}
#endif

INSTANTIATE_FOR_BOTH_CRYPTO_PATHS(Pbkdf2Test);

// Zero and negative counts both replace the 0xCC fill with 50 zero bytes, and Derive still sees
// kPbkdf2Ok.
TEST(Pbkdf2, NoIterationsGiveZeroBytes) {
  for (int iterations : {0, -1, -1000}) {
    const Bytes key = Derive(AsBytes("password"), AsBytes("salt"), iterations, 50);
    EXPECT_EQ(key, Bytes(50, 0)) << iterations;
  }
}

TEST(Pbkdf2, RefusesMissingDescriptorOrDigestAndLeavesTheOutput) {
  // noDigest copies the SHA-1 descriptor and clears only DigestLen, so its case reaches the
  // digest-length check alone.
  THashDesc noDigest = Sha1Descriptor();
  noDigest.DigestLen = 0;
  struct Case {
    const THashDesc* desc;
    int result;
  };
  for (const Case& c : {Case{nullptr, kPbkdf2NoDescriptor}, Case{&noDigest, kPbkdf2NoDigest}}) {
    Bytes key(34, 0xCC);
    EXPECT_EQ(DeriveBytesPbkdf2(c.desc, "pw", 2, "salt", 4, 1000, key.data(), 34), c.result);
    // After either refusal, the 34-byte output still holds its 0xCC fill.
    EXPECT_EQ(key, Bytes(34, 0xCC));
  }
}

}  // namespace
