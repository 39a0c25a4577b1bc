/*
 * Checks that TAesKeyPrefetch hands back keys equal to what DeriveKeys computes directly from a
 * TPBKDF2 generator with kAesKeyIterations. Each test posts entries (password, salt, key length)
 * and then takes them. A take must match all three values exactly, and a job can be taken only
 * once. The tests build the prefetch with 2 so that derivation can run ahead; with 1 it derives
 * nothing. The last test runs posts and takes from several threads on one shared prefetch.
 */
#include "decode/aes_key_prefetch.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Salt = std::vector<uint8_t>;

// The salt is half the key length: 8, 12 or 16 bytes for keys of 16, 24 or 32. Byte i is seed * 31
// + i * 7 cut to 8 bits, so seed 1 gives 31, 38, 45, and so on, and different seeds give different
// first bytes.
Salt MakeSalt(int keyLength, int seed) {
  Salt salt(keyLength / 2);
  for (size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<uint8_t>(seed * 31 + i * 7);
  return salt;
}

// The keys as the transform derives them without a prefetch.
TAesDerivedKeys DirectKeys(const AnsiString& password, const Salt& salt, int keyLength) {
  // The reference value, derived on the calling thread with no prefetch involved.
  const TPBKDF2 generator(password, salt, kAesKeyIterations);
  return DeriveKeys(generator, static_cast<uint16_t>(keyLength));
}

// All three outputs must agree, so a prefetch that got only the verifier wrong still fails.
bool SameKeys(const TAesDerivedKeys& a, const TAesDerivedKeys& b) {
  return a.EncryptionKey == b.EncryptionKey && a.HashKey == b.HashKey &&
         a.PasswordVerificationValue == b.PasswordVerificationValue;
}

struct Entry {
  AnsiString password;
  Salt salt;
  int keyLength;
};

// AES-128, -192 and -256 entries, one with the password of another.
const std::vector<Entry>& Entries() {
  // This is static so every test sees the same salts. The fourth entry reuses "first" with another
  // salt and length, so matching on the password alone would hand back the wrong keys.
  static const std::vector<Entry> entries = {
      {"first", MakeSalt(16, 1), 16}, {"second", MakeSalt(24, 2), 24}, {"third", MakeSalt(32, 3), 32},
      {"first", MakeSalt(32, 4), 32}};
  return entries;
}

TEST(AesKeyPrefetch, TakesBackTheKeysOfEachPostedEntryInOrder) {
  TAesKeyPrefetch prefetch(2);
  // All four entries are posted before any take, then taken back in posting order.
  for (const Entry& e : Entries()) prefetch.Post(e.password, e.salt, static_cast<uint16_t>(e.keyLength));
  for (const Entry& e : Entries()) {
    auto keys = prefetch.Take(e.password, e.salt, static_cast<uint16_t>(e.keyLength));
    ASSERT_TRUE(keys.has_value()) << e.password << " " << e.keyLength;
    EXPECT_TRUE(SameKeys(*keys, DirectKeys(e.password, e.salt, e.keyLength))) << e.password << " " << e.keyLength;
  }
}

TEST(AesKeyPrefetch, FindsNothingForAnotherPasswordSaltOrKeyLengthAndKeepsTheJob) {
  TAesKeyPrefetch prefetch(2);
  const Salt salt = MakeSalt(32, 5);
  // The miss loop below does not consume this posted job, as the take at the end shows.
  prefetch.Post("secret", salt, 32);
  struct Miss {
    AnsiString password;
    Salt salt;
    uint16_t keyLength;
  };
  // Each miss differs from the posted entry in one part only: the case of the password, the salt,
  // the key length, or an empty password.
  for (const Miss& m : {Miss{"Secret", salt, 32}, Miss{"secret", MakeSalt(32, 6), 32}, Miss{"secret", salt, 24},
                        Miss{"", salt, 32}}) {
    EXPECT_FALSE(prefetch.Take(m.password, m.salt, m.keyLength).has_value()) << m.password << " " << m.keyLength;
  }
  auto keys = prefetch.Take("secret", salt, 32);
  ASSERT_TRUE(keys.has_value());
  EXPECT_TRUE(SameKeys(*keys, DirectKeys("secret", salt, 32)));
  // The second take of the same entry must find nothing.
  EXPECT_FALSE(prefetch.Take("secret", salt, 32).has_value()) << "a job is taken once";
}

TEST(AesKeyPrefetch, TakingALaterEntryDropsTheEarlierOnes) {
  TAesKeyPrefetch prefetch(2);
  for (const Entry& e : Entries()) prefetch.Post(e.password, e.salt, static_cast<uint16_t>(e.keyLength));
  const Entry& last = Entries().back();
  // Taking the last entry also discards the three posted before it, and consumes itself, so every
  // take below, the last one included, comes back empty.
  EXPECT_TRUE(prefetch.Take(last.password, last.salt, static_cast<uint16_t>(last.keyLength)).has_value());
  for (const Entry& e : Entries()) {
    EXPECT_FALSE(prefetch.Take(e.password, e.salt, static_cast<uint16_t>(e.keyLength)).has_value()) << e.password;
  }
}

TEST(AesKeyPrefetch, DoesNothingWithOneHardwareThread) {
  TAesKeyPrefetch prefetch(1);
  const Entry& e = Entries().front();
  prefetch.Post(e.password, e.salt, static_cast<uint16_t>(e.keyLength));
  // With one hardware thread the post starts no derivation, so the take finds nothing.
  EXPECT_FALSE(prefetch.Take(e.password, e.salt, static_cast<uint16_t>(e.keyLength)).has_value());
}

TEST(AesKeyPrefetch, StopsWhileTheWorkerDerives) {
  TAesKeyPrefetch prefetch(2);
  // The prefetch is destroyed while jobs are still posted or being derived. The test passes if
  // destruction returns without hanging or crashing.
  for (const Entry& e : Entries()) prefetch.Post(e.password, e.salt, static_cast<uint16_t>(e.keyLength));
}

// Decoders on several threads share the process's prefetch: one may drop another's jobs, so a
// take may find nothing, but whatever it finds must be the keys of its own entry.
TEST(AesKeyPrefetch, DecodersOnSeveralThreadsGetOnlyTheirOwnKeys) {
  TAesKeyPrefetch prefetch(2);
  constexpr int kThreads = 4;
  constexpr int kEntriesEach = 6;
  // Each thread writes only to its own string, so no lock is needed. An empty string means every
  // key it found was right.
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> decoders;
  for (int t = 0; t < kThreads; ++t) {
    decoders.emplace_back([&prefetch, &failures, t] {
      const AnsiString password = "thread " + std::to_string(t);
      for (int i = 0; i < kEntriesEach; ++i) {
        // Every thread also posts and takes one entry they all share.
        const Salt salt = i == 0 ? MakeSalt(32, 99) : MakeSalt(32, t * kEntriesEach + i);
        const AnsiString& owner = i == 0 ? AnsiString("shared") : password;
        prefetch.Post(owner, salt, 32);
        // A missing result is allowed, since another thread may have dropped the job. Only keys
        // that differ from direct derivation count as failures.
        if (auto keys = prefetch.Take(owner, salt, 32); keys && !SameKeys(*keys, DirectKeys(owner, salt, 32)))
          failures[t] += " entry " + std::to_string(i);
      }
    });
  }
  for (std::thread& decoder : decoders) decoder.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
}

}  // namespace
