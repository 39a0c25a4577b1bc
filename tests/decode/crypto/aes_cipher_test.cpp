/*
 * Tests TAesCipher in two ways: single blocks against the FIPS-197 vectors, and its counter mode
 * against an OpenSSL keystream when ZIP_OPENSSL_ORACLE is set. Counter mode keeps its place in the
 * keystream between EncodeBuffer and DecodeBuffer calls, so CounterMode feeds one cipher object in
 * pieces and compares the result with a single call or with OpenSSL. The AesTest cases run once
 * per crypto path through CryptoPathTest. The plain AesCipher cases cover rounds per key size, key
 * padding and cutting, errors before keying or in another mode, and re-keying.
 */
#include "decode/crypto/aes_cipher.h"

#include "crypto_test_support.h"
#include "decode/crypto/cipher_exception.h"
#if ZIP_OPENSSL_ORACLE
#include "openssl_oracle.h"
#endif

namespace {

// The block is taken by value and coded in place, so the caller's bytes stay as they were.
Bytes Encrypted(TAesCipher& cipher, Bytes block) {
  cipher.EncodeBlock(block.data());
  return block;
}

Bytes Decrypted(TAesCipher& cipher, Bytes block) {
  cipher.DecodeBlock(block.data());
  return block;
}

// The key size is the vector's length in bytes, so callers pass 16, 24 or 32 byte keys.
TAesCipher Keyed(const Bytes& key) { return TAesCipher(key.data(), static_cast<uint16_t>(key.size())); }

// out := data run through one cipher, in calls of the given sizes.
Bytes CounterMode(TAesCipher& cipher, const Bytes& data, const std::vector<size_t>& callSizes) {
  Bytes out(data.size());
  size_t done = 0;
  for (size_t size : callSizes) {
    cipher.EncodeBuffer(data.data() + done, out.data() + done, static_cast<int>(size));
    done += size;
  }
  return out;
}

struct Fips197Case {
  const char* name;
  Bytes key;
  Bytes plain;
  Bytes cipher;
};

class AesTest : public CryptoPathTest {};

TEST_P(AesTest, GivesTheFips197Results) {
  const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
  const Fips197Case cases[] = {
      {"B", FromHex("2b7e151628aed2a6abf7158809cf4f3c"), FromHex("3243f6a8885a308d313198a2e0370734"),
       FromHex("3925841d02dc09fbdc118597196a0b32")},
      {"C.1 AES-128", FromHex("000102030405060708090a0b0c0d0e0f"), plain, FromHex("69c4e0d86a7b0430d8cdb78070b4c55a")},
      {"C.2 AES-192", FromHex("000102030405060708090a0b0c0d0e0f1011121314151617"), plain,
       FromHex("dda97ca4864cdfe06eaf70a0ec0d7191")},
      {"C.3 AES-256", FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"), plain,
       FromHex("8ea2b7ca516745bfeafc49904b496089")},
  };
  for (const auto& c : cases) {
    TAesCipher cipher = Keyed(c.key);
    EXPECT_EQ(Encrypted(cipher, c.plain), c.cipher) << c.name;
    // Decrypting with the same object that just encrypted must still return the plaintext, so
    // block coding must not disturb the key schedule.
    EXPECT_EQ(Decrypted(cipher, c.cipher), c.plain) << c.name;
  }
}

#if ZIP_OPENSSL_ORACLE
TEST_P(AesTest, BlocksMatchOpenSslForRandomKeys) {
  // A fixed seed makes any failing key and block repeat on every run.
  std::mt19937 random(5);
  for (size_t keySize : {16, 24, 32}) {
    for (int i = 0; i < 300; ++i) {
      const Bytes key = RandomBytes(random, keySize);
      const Bytes block = RandomBytes(random, 16);
      TAesCipher cipher = Keyed(key);
      ASSERT_EQ(Encrypted(cipher, block), OpenSslAesEcb(key, block, true)) << keySize;
      ASSERT_EQ(Decrypted(cipher, block), OpenSslAesEcb(key, block, false)) << keySize;
    }
  }
}

Bytes Xor(const Bytes& a, const Bytes& b) {
  Bytes out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = a[i] ^ b[i];
  return out;
}

// Any split of a message into calls continues one keystream: E(1), E(2), ... with the counter
// little-endian in bytes 0..7.
TEST_P(AesTest, CounterModeMatchesAnOpenSslKeystreamAcrossCalls) {
  std::mt19937 random(6);
  for (int i = 0; i < 3000; ++i) {
    // RandomUpTo includes its limit, so 16 + 8 * {0, 1, 2} gives keys of 16, 24 or 32 bytes.
    const Bytes key = RandomBytes(random, 16 + 8 * RandomUpTo(random, 2));
    // Mostly short calls; the last hundred also take the wide paths of 8 and 16 blocks at once.
    const bool longCalls = i >= 2900;
    const Bytes data = RandomBytes(random, RandomUpTo(random, longCalls ? 5000 : 700));
    std::vector<size_t> calls;
    // Each piece is at most the remaining size, so the pieces sum exactly to data.size(). A draw
    // of 0 adds a zero-length call, which the cipher must also accept.
    for (size_t left = data.size(); left > 0;) {
      calls.push_back(std::min(left, RandomUpTo(random, longCalls ? 2000 : 200)));
      left -= calls.back();
    }
    TAesCipher cipher = Keyed(key);
    // Counter mode XORs the data with the keystream, so the expected output is data XOR OpenSSL's
    // keystream.
    ASSERT_EQ(CounterMode(cipher, data, calls), Xor(data, OpenSslWinZipKeystream(key, data.size())))
        << "key " << key.size() << " size " << data.size() << " calls " << calls.size();
  }
}

TEST_P(AesTest, CounterModeFirstBlockEncryptsCounterOne) {
  const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  TAesCipher cipher = Keyed(key);
  // The little-endian counter 1 is byte 0 = 1 and the rest zero. On zero data the output is
  // exactly E(counter).
  Bytes counterOne(16, 0);
  counterOne[0] = 1;
  EXPECT_EQ(CounterMode(cipher, Bytes(16, 0), {16}), OpenSslAesEcb(key, counterOne, true));
}
#endif

TEST_P(AesTest, CounterModeInTwoCallsOfFiveAndTwentySevenEqualsOneOfThirtyTwo) {
  const Bytes key(32, 0x42);
  const Bytes data = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  TAesCipher whole = Keyed(key), split = Keyed(key);
  // The call of 5 uses only 5 bytes of the first keystream block. The call of 27 must first spend
  // the 11 bytes left over before it encrypts counter 2.
  EXPECT_EQ(CounterMode(split, data, {5, 27}), CounterMode(whole, data, {32}));
}

#if ZIP_OPENSSL_ORACLE
// The 256th block encrypts counter 256: byte 0 wraps to 0x00 and carries into byte 1.
TEST_P(AesTest, CounterModeCarriesPastTwoHundredFiftyFiveBlocks) {
  const Bytes key(16, 0x24);
  TAesCipher cipher = Keyed(key);
  // The data is all zeros, so the output is the keystream itself. Block index 255 is counter 256,
  // whose bytes are 00 01 00 ... 00.
  const Bytes keystream = CounterMode(cipher, Bytes(300 * 16, 0), {300 * 16});
  Bytes counter256(16, 0);
  counter256[1] = 0x01;
  EXPECT_EQ(Bytes(keystream.begin() + 255 * 16, keystream.begin() + 256 * 16), OpenSslAesEcb(key, counter256, true));
}
#endif

TEST_P(AesTest, CounterModeDecodesInPlace) {
  const Bytes key(24, 0x11);
  std::mt19937 random(7);
  const Bytes plain = RandomBytes(random, 1000);
  // Two objects are needed because each keeps its own counter position. The decoder splits at 300
  // bytes, which is 18 blocks plus 12 bytes, so the carry of a partial block is exercised while
  // decoding too.
  TAesCipher encoder = Keyed(key), decoder = Keyed(key);
  Bytes buffer = plain;
  encoder.EncodeBuffer(buffer.data(), buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_NE(buffer, plain);
  decoder.DecodeBuffer(buffer.data(), buffer.data(), 300);
  decoder.DecodeBuffer(buffer.data() + 300, buffer.data() + 300, 700);
  EXPECT_EQ(buffer, plain);
}

INSTANTIATE_FOR_BOTH_CRYPTO_PATHS(AesTest);

TEST(AesCipher, RoundsFollowTheKeySize) {
  struct Case {
    int size;
    int rounds;
  };
  // Sizes up to 16, including 0 and negative sizes, give 10 rounds. Sizes 17 to 24 give 12, and
  // anything above 24 gives 14.
  const Case cases[] = {{-5, 10}, {0, 10}, {1, 10}, {16, 10}, {17, 12}, {20, 12}, {24, 12}, {25, 14}, {32, 14}, {40, 14}};
  const Bytes key(40, 0x77);
  for (const Case& c : cases) {
    TAesCipher cipher(nullptr, 0);
    cipher.Init(key.data(), c.size, nullptr);
    EXPECT_EQ(cipher.Rounds(), c.rounds) << c.size;
  }
}

#if ZIP_OPENSSL_ORACLE
// Shorter keys are zero-padded to the size their round count implies; longer ones are cut.
TEST(AesCipher, PadsShortKeysAndCutsLongOnes) {
  std::mt19937 random(8);
  const Bytes key = RandomBytes(random, 40);
  const Bytes block = RandomBytes(random, 16);
  // The key is the first `used` bytes of the random key, zero-extended to `size`.
  auto padded = [&](size_t used, size_t size) {
    Bytes k(key.begin(), key.begin() + used);
    k.resize(size, 0);
    return k;
  };
  // A 20-byte key becomes 24 bytes padded with 4 zeros, a 40-byte key is cut to its first 32, and
  // size 0 means 16 zero bytes.
  TAesCipher twenty(key.data(), 20), long40(key.data(), 40), empty(key.data(), 0);
  EXPECT_EQ(Encrypted(twenty, block), OpenSslAesEcb(padded(20, 24), block, true));
  EXPECT_EQ(Encrypted(long40, block), OpenSslAesEcb(padded(32, 32), block, true));
  EXPECT_EQ(Encrypted(empty, block), OpenSslAesEcb(Bytes(16, 0), block, true));
  TAesCipher negative(nullptr, 0);
  negative.Init(key.data(), -1, nullptr);
  // A negative size is treated like size 0: 16 zero bytes.
  EXPECT_EQ(Encrypted(negative, block), OpenSslAesEcb(Bytes(16, 0), block, true));
}
#endif

TEST(AesCipher, CodingBeforeInitRaisesNotInitialized) {
  TAesCipher fresh(nullptr, 0);
  TAesCipher unkeyed(Bytes(16, 1).data(), 16);
  // After Protect, a cipher that was keyed is expected to fail exactly as one that was never
  // keyed.
  unkeyed.Protect();
  for (TAesCipher* cipher : {&fresh, &unkeyed}) {
    uint8_t data[4] = {};
    for (bool encode : {true, false}) {
      try {
        encode ? cipher->EncodeBuffer(data, data, 4) : cipher->DecodeBuffer(data, data, 4);
        ADD_FAILURE() << "no exception";
      } catch (const ECipherException& e) {
        // Both the error code and the exact message text are part of what callers see.
        EXPECT_EQ(e.ErrorCode, 3);
        EXPECT_EQ(e.Message(), u"TAesCipher is not initialized call Init() or InitKey() before.");
      }
    }
  }
}

TEST(AesCipher, OtherChainingModesAreRefused) {
  TAesCipher cipher(Bytes(16, 1).data(), 16);
  cipher.SetMode(cmCBC);
  uint8_t data[16] = {};
  // EncodeBuffer accepts only counter mode, so switching to CBC must make it throw.
  EXPECT_THROW(cipher.EncodeBuffer(data, data, 16), ECipherException);
}

// Re-keying restarts the keystream at counter 1, whatever was left of the previous block.
TEST(AesCipher, InitRestartsTheKeystream) {
  const Bytes key(16, 0x33);
  TAesCipher used = Keyed(key), fresh = Keyed(key);
  uint8_t scratch[5] = {};
  // Five bytes leave 11 unused bytes of keystream. InitKey must discard them and start again at
  // counter 1.
  used.EncodeBuffer(scratch, scratch, 5);
  used.InitKey(key.data(), 16, nullptr);
  EXPECT_EQ(CounterMode(used, Bytes(40, 0), {40}), CounterMode(fresh, Bytes(40, 0), {40}));
}

}  // namespace
